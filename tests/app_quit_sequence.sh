#!/usr/bin/env bash
# The real application: closing the main window shows the About window, and only its Exit button ends
# the process; the settings are on disk afterwards.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"

writeSettings checkupdates=2 lastchecked=1765400000000
startApp

main="$(waitForWindow Corvana)"
expectWindowSize "$main" 300x200

wmctrl -i -c "$main"   # the close button of the title bar
about="$(waitForWindow "Quorvex Corvana")"
expectWindowSize "$about" 402x302
xdotool search --onlyvisible --name '^Corvana$' > /dev/null && fail "the main window is still shown"
kill -0 "$appPid" || fail "the application ended before Exit was pressed"

clickAboutExit
waitForAppExit || fail "the application ended with status $?"

grep -q '"lastchecked" val="0"' "$(settingsFile)" || fail "lastchecked was not reset while checks are off"
echo "quit sequence: passed"
