#!/usr/bin/env bash
# The real application with a built-in update key (CorvanaTestKey), against update archives and
# answers it must refuse (among them a signature of the archive's bytes alone, and a statement signed for
# 1.0.3.0 offered as 9.9.9.9): for each, nothing is started, nothing is left in the temporary folder or
# among the update folders, the "Check Update" window stays open with the reason (a picture of it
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
shots="$buildDir/screenshots"
mkdir -p "$shots"


writeInstallerArchive "$marker" 2000

archiveInRunFolder()  { compgen -G "$updateFolders/corvana-update-*/CorvanaSetup.zip" > /dev/null; }

clickCancel()         { onWindow "Check Update" xdotool mousemove --window %id 330 404 click 1; }

# repeatUntil CONDITION ACTION... : does the action until the condition holds (a click may go to a
# native window that JUCE is just replacing).
repeatUntil()
{
    local condition="$1"
    shift
    for _ in $(seq 10); do
        "$@" 2> /dev/null || true
        for _ in $(seq 20); do
            eval "$condition" && return 0
            sleep 0.1
        done
    done
    fail "still not \"$condition\" after $*"
}

appEnded()            { ! kill -0 "$appPid" 2> /dev/null; }

# The main window as it is now: JUCE may replace its native window just after it first shows, and
# a close request sent to the one replaced is lost.
closeMainWindow()     { wmctrl -i -c "$(xdotool search --onlyvisible --name '^Corvana$' | head -n 1)"; }
updateWindowGone()    { ! xdotool search --onlyvisible --name '^Check Update$' > /dev/null 2>&1; }


# Closes the main window and leaves through the About box; checks what the run left.
finishWithoutUpdate()
{
    waitForWindowOfSize Corvana 300x200 60 > /dev/null
    repeatUntilWindow "Quorvex Corvana" closeMainWindow
    repeatUntil appEnded clickAboutExit
    waitForAppExit || fail "the application ended with status $?"
    [ -e "$marker" ] && fail "$1: the installer was started"
    [ -z "$(tempLeftovers)" ] || fail "$1: files were left behind: $(tempLeftovers)"
    [ -z "$(updateLeftovers)" ] || fail "$1: update folders were left behind: $(updateLeftovers)"
    [ -z "$(find "$work" "$appHome" -name '*escaped*')" ] || fail "$1: an entry was unpacked"
    grep -q '"checkupdates" val="1"' "$(settingsFile)" || fail "$1: checkupdates changed"
    grep -q '"lastchecked" val="[1-9][0-9]*"' "$(settingsFile)" || fail "$1: lastchecked was not recorded"
}

# refused NAME FAULTS : the download is refused and the window stays open with the reason.
refused()
{
    echo "$2" > "$serverRoot/faults.json"
    rm -f "$serverRoot/requests.log"
    writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
    startApp
    local update
    update="$(waitForWindowOfSize "Check Update" 430x440 60)"
    startDownload 1
    for _ in $(seq 300); do
        archiveInRunFolder || break
        sleep 0.1
    done
    archiveInRunFolder && fail "$1: the archive was not deleted"
    sleep 1   # the status is set after the archive is gone
    xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "$1: the window closed"
    import -window "$update" -frame "$shots/update-refused-$1.png"
    repeatUntil updateWindowGone clickCancel
    finishWithoutUpdate "$1"
    echo "refused: $1"
}

writeFeed CorvanaSetup 1.0.5.0
refused unsigned '{ "feed": { "signature": "none" } }'
refused wrong-signature '{ "feed": { "signature": "wrong" } }'
refused truncated-signature '{ "feed": { "signature": "truncated" } }'
refused raw-bytes-signature '{ "feed": { "signature": "raw" } }'
writeFeed CorvanaSetup 9.9.9.9
refused replayed-statement '{ "feed": { "signedVersion": "1.0.3.0" } }'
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

# The parent of the update folders writable by the group: no update goes there.
echo '{}' > "$serverRoot/faults.json"
rm -f "$serverRoot/requests.log"
writeFeed CorvanaSetup 1.0.5.0
chmod 0770 "$updateFolders"
writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
startApp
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
