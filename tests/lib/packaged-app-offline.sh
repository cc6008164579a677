#!/usr/bin/env bash
# Run by package_checks.sh with the packaged corvana in $CORVANA_PACKAGED_APP: started with update
# checks due while the update server offers a newer version, it sends the server no request, shows no
# update window, and leaves the update settings as they were.
set -euo pipefail
source "$(dirname "$0")/../update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
trap 'endAppSession; stopUpdateServer' EXIT

writeFeed CorvanaSetup 9.9.9.9
writeInstallerArchive "$work/installer-ran" 20

appBinary="$CORVANA_PACKAGED_APP"
writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
startApp
main="$(waitForWindowOfSize Corvana 300x200 60)"
sleep 2   # a check would have asked by now: it runs before the main window shows
[ -s "$serverRoot/requests.log" ] && fail "the packaged corvana asked the update server: $(cat "$serverRoot/requests.log")"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "the packaged corvana offered an update"

closeUntilWindow "$main" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the packaged corvana ended with status $?"
grep -q '"checkupdates" val="1"' "$(settingsFile)" || fail "checkupdates changed"
grep -q '"lastchecked" val="0"' "$(settingsFile)" || fail "lastchecked changed"
[ -e "$work/installer-ran" ] && fail "an installer ran"
echo "packaged corvana and the update server: no request"
