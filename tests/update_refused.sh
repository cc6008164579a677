#!/usr/bin/env bash
# The real application with a built-in update key (CorvanaTestKey), against update archives and
# answers it must refuse (among them a signature of the archive's bytes alone, a statement signed for
# 1.0.3.0 offered as 9.9.9.9, and a correctly signed 1.0.3.10, offered to 1.0.4.0 by its concatenated
# digits but older part by part): for each, nothing is started, nothing is left in the temporary folder
# or among the update folders, the "Check Update" window stays open with the reason (a picture of it
# lands in the build's screenshots/), and no setting but "lastchecked" changes. A feed whose file name
# carries shell characters is not offered at all, nor is anything downloaded into update folders that
# others may write to. Then a download cancelled half-way and started again installs, with a statement
# signed for the offer.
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
writeInstallerArchive "$marker" 2000

writeFeed CorvanaSetup 1.0.5.0
refused unsigned '{ "feed": { "signature": "none" } }'
refused wrong-signature '{ "feed": { "signature": "wrong" } }'
refused truncated-signature '{ "feed": { "signature": "truncated" } }'
refused raw-bytes-signature '{ "feed": { "signature": "raw" } }'
writeFeed CorvanaSetup 9.9.9.9
refused replayed-statement '{ "feed": { "signedVersion": "1.0.3.0" } }'
writeFeed CorvanaSetup 1.0.3.10
refused signed-older-version '{}'
writeFeed CorvanaSetup 1.0.5.0
refused redirect-to-http "{ \"archive\": { \"redirectTo\": \"http://$updateHost/get_update.php?f=CorvanaSetup.zip\" } }"
refused redirect-loop '{ "archive": { "redirectTo": "/get_update.php?f=CorvanaSetup.zip" } }'
refused backslash-traversal '{ "archive": { "preset": "backslash-escaping-zip" } }'
refused home-folder '{ "archive": { "preset": "home-escaping-zip" } }'
refused symbolic-link '{ "archive": { "preset": "symlink-zip" } }'
refused zip-bomb '{ "archive": { "preset": "zip-bomb" } }'

# A file name with shell characters: no offer, nothing asked of the download endpoint.
echo '{}' > "$serverRoot/faults.json"
rm -f "$serverRoot/requests.log"
writeFeed 'Setup$(touch '"$work"'/shell-ran); touch "'"$work"'/quoted" a b' 1.0.5.0
writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
startApp
finishWithoutUpdate "shell characters"
[ "$(downloadRequests)" = 0 ] || fail "shell characters: a download was requested"
compgen -G "$work/shell-ran*" > /dev/null && fail "shell characters: a shell ran the name"
[ -e "$work/quoted" ] && fail "shell characters: a shell ran the name"
grep -q updates_pelm.xml "$serverRoot/requests.log" || fail "shell characters: the feed was not read"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "shell characters: an update was offered"
echo "not offered: shell characters"

# The parent of the update folders writable by the group: no update goes there, and a box says why.
echo '{}' > "$serverRoot/faults.json"
rm -f "$serverRoot/requests.log"
writeFeed CorvanaSetup 1.0.5.0
chmod 0770 "$updateFolders"
writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
startApp
waitForWindow "Error!" 60 > /dev/null
mkdir -p "$buildDir/screenshots"
import -window "$(xdotool search --onlyvisible --name '^Error!$' | head -n 1)" -frame "$buildDir/screenshots/update-refused-shared-parent.png"
keyUntilGone "Error!" Return
finishWithoutUpdate "shared parent"
[ "$(downloadRequests)" = 0 ] || fail "shared parent: a download was requested"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "shared parent: an update was offered"
chmod 0700 "$updateFolders"
echo "not offered: shared parent"

# Cancel half-way, then download again: a fresh request from the start, and the installer runs.
writeFeed CorvanaSetup 1.0.5.0
echo '{ "archive": { "bytesPerSecond": 4000 } }' > "$serverRoot/faults.json"
rm -f "$serverRoot/requests.log"
writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
startApp
waitForWindowOfSize "Check Update" 430x440 60 > /dev/null
startDownload 1
for _ in $(seq 100); do
    [ -n "$(find "$updateFolders" -name CorvanaSetup.zip -size +1k 2> /dev/null)" ] && break
    sleep 0.1
done
# A cancelled download ends within a second, long before a second click would come.
repeatUntil "! archiveInRunFolder" clickCancel
xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "cancel: the window closed"

echo '{}' > "$serverRoot/faults.json"
startDownload 2
waitForInstallerRun "$marker" "cancel and retry"
[ "$(downloadRequests)" = 2 ] || fail "cancel and retry: $(downloadRequests) download requests instead of 2"
grep get_update.php "$serverRoot/requests.log" | grep -qv '"range": null' && fail "cancel and retry: the retry did not start from the beginning"
repeatUntil appEnded clickAboutExit
waitForAppExit || fail "the application ended with status $?"
checkInstallerFolder "cancel and retry"
echo "update refusals and cancel-then-retry: passed"
