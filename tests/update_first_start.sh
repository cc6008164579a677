#!/usr/bin/env bash
# The real application with a built-in update key (CorvanaTestKey) at its first start, with the
# update server offering a newer version, signed: the "Check Update" window comes up before the main
# window, ignores Escape and its close button while the download runs, closes by itself, the
# installer from the archive runs, and the About window follows.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
trap 'endAppSession; stopUpdateServer' EXIT

appBinary="$buildDir/CorvanaTestKey"
if [ ! -x "$appBinary" ] || [ ! -f "$signingKey" ]; then
    echo "No CorvanaTestKey in $buildDir (openssl missing at configure time); skipped."
    exit 77
fi

marker="$work/installer-ran"
writeFeed CorvanaSetup 1.0.5.0 '<releasenotes>Fixes: - the open dialog - a typo in the About box</releasenotes>
    <previous><releasenotes id="1.0.4.0">- first public release</releasenotes></previous>'
writeInstallerArchive "$marker" 20
# Slow enough to try closing the window while the download runs.
echo '{ "archive": { "bytesPerSecond": 200 } }' > "$serverRoot/faults.json"

startApp
update="$(waitForWindowOfSize "Check Update" 430x440 60)"
xdotool search --onlyvisible --name "^Corvana$" > /dev/null && fail "the main window is shown during the check"

mkdir -p "$buildDir/screenshots"
sleep 0.5   # let the first paint land
import -window "$update" -frame "$buildDir/screenshots/check-update.png"

startDownload 1

xdotool key --window "$update" Escape
wmctrl -i -c "$update"
sleep 0.5
xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "the window closed while downloading"

waitForInstallerRun "$marker" "first start"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "the update window is still shown"

clickAboutExit
waitForAppExit || fail "the application ended with status $?"

checkInstallerFolder "update at first start"

grep -q '"lastchecked" val="[1-9][0-9]*"' "$(settingsFile)" || fail "lastchecked was not recorded"
echo "update at first start: passed"
