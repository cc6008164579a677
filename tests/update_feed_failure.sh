#!/usr/bin/env bash
# The real application at its first start when the update feed can't be read: the "Error!" question
# comes up before the main window; "Yes" turns the checks off, so the next start asks nothing.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
trap 'endAppSession; stopUpdateServer' EXIT

echo '{ "feed": { "status": 404 } }' > "$serverRoot/faults.json"

startApp
waitForWindow "Error!" 60 > /dev/null
xdotool search --onlyvisible --name '^Corvana$' > /dev/null && fail "the main window is shown during the check"
keyUntilGone "Error!" Return    # "Yes", the box's first button

main="$(waitForWindowOfSize Corvana 300x200)"
wmctrl -i -c "$main"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"

grep -q '"checkupdates" val="2"' "$(settingsFile)" || fail "\"Yes\" did not turn the checks off"
grep -q '"lastchecked" val="[1-9]' "$(settingsFile)" && fail "a failed check recorded lastchecked"
requestsBefore="$(wc -l < "$serverRoot/requests.log")"

startApp
waitForWindow Corvana > /dev/null
[ "$(wc -l < "$serverRoot/requests.log")" = "$requestsBefore" ] || fail "the second start read the feed"
xdotool search --onlyvisible --name '^Error!$' > /dev/null && fail "the second start asked again"
echo "feed failure at first start: passed"
