# Sourced by the update test scripts. Re-runs the calling script inside a private mount and network
# namespace (as root) and on a virtual display of its own. There the update host resolves to
# 127.0.0.1, a test CA made here is trusted by libcurl, and the reference update server answers on
# port 443. Nothing leaves the machine; the machine's own trust store and hosts file stay untouched.
#
# After sourcing: $buildDir, $sourceDir, $updateHost, $signingKey (signs the feed's archives when the
# build made it), $work (a fresh folder, removed at the end),
# $serverRoot (the server's folder, also exported as CORVANA_UPDATE_SERVER_ROOT), TMPDIR and
# XDG_CACHE_HOME inside $work, $updateFolders (where the application keeps the folders of its
# updates), and stopUpdateServer for scripts that set an EXIT trap of their own. The functions below
# drive the application with tests/lib/app-session.sh, which the scripts source after this file.

buildDir="$(cd "$1" && pwd)"
sourceDir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${CORVANA_UPDATE_NAMESPACE:-}" != 1 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The update tests need root for their private network namespace; skipped."
        exit 77   # reported as skipped
    fi
    # A /tmp of its own (unless the build lives there) gives the virtual display a private lock file
    # and socket, so that displays started at the same moment by other test runs can't collide.
    privateTmp="mount -t tmpfs tmpfs /tmp"
    case "$buildDir/ $sourceDir/" in /tmp/*|*" /tmp/"*) privateTmp=true ;; esac
    exec unshare --mount --net bash -c "$privateTmp"' && exec "$@"' - \
        env CORVANA_UPDATE_NAMESPACE=1 CORVANA_DISPLAY_READY= "$sourceDir/scripts/with-display" bash "$0" "$buildDir"
fi

updateHost="$(sed -n 's/^CORVANA_UPDATE_HOST:STRING=//p' "$buildDir/CMakeCache.txt")"
[ -n "$updateHost" ] || { echo "CORVANA_UPDATE_HOST not found in $buildDir/CMakeCache.txt"; exit 1; }

ip link set lo up

work="$(TMPDIR=/tmp mktemp -d)"
# The application's and the tests' temporary folder.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
# The application's cache folder, and in it the parent of its update folders; and its state folder,
# where the journals of interrupted saves would be.
export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state"
updateFolders="$XDG_CACHE_HOME/Corvana/updates"

{ cat /etc/hosts; echo "127.0.0.1 $updateHost"; } > "$work/hosts"
mount --bind "$work/hosts" /etc/hosts

openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Corvana Test CA" \
    -keyout "$work/ca.key" -out "$work/ca.pem" 2> /dev/null
openssl req -newkey rsa:2048 -nodes -subj "/CN=$updateHost" \
    -keyout "$work/server.key" -out "$work/server.csr" 2> /dev/null
printf 'subjectAltName=DNS:%s\n' "$updateHost" > "$work/san.ext"
openssl x509 -req -in "$work/server.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial \
    -days 2 -extfile "$work/san.ext" -out "$work/server.pem" 2> /dev/null

caBundle="$(curl-config --ca 2> /dev/null || echo /etc/ssl/certs/ca-certificates.crt)"
cat "$caBundle" "$work/ca.pem" > "$work/ca-bundle.crt"
mount --bind "$work/ca-bundle.crt" "$caBundle"

serverRoot="$work/server"
mkdir -p "$serverRoot/archives"
export CORVANA_UPDATE_SERVER_ROOT="$serverRoot"

# The key pair that the build made for CorvanaTestKey (cmake/UpdateTestKey.cmake), if it made one.
signingKey="$buildDir/update-test-key/private.pem"
signingArgs=()
[ -f "$signingKey" ] && signingArgs=(--signing-key "$signingKey")

python3 "$sourceDir/tools/update_server.py" --root "$serverRoot" \
    --cert "$work/server.pem" --key "$work/server.key" --port 443 "${signingArgs[@]}" &
serverPid=$!

stopUpdateServer()
{
    kill "$serverPid" 2> /dev/null || true
    wait "$serverPid" 2> /dev/null || true
    rm -rf "$work"
}
trap stopUpdateServer EXIT

for _ in $(seq 100); do
    (exec 3<> /dev/tcp/127.0.0.1/443) 2> /dev/null && break
    sleep 0.1
done

# writeFeed FILENAMEX64 VERSION [TAIL] : the server's feed, offering that file and version; TAIL is the
# rest of the product (by default its release notes).
writeFeed()
{
    cat > "$serverRoot/updates_pelm.xml" << FEED
<?xml version="1.0" encoding="UTF-8"?>
<updates>
  <product id="pelm">
    <filenamex64>$1</filenamex64>
    <version>$2</version>
    <price>0</price>
    ${3:-<releasenotes>Fixes: - the open dialog</releasenotes>}
  </product>
</updates>
FEED
}

downloadRequests()    { grep -c get_update.php "$serverRoot/requests.log" 2> /dev/null || true; }

# startDownload N : presses "Download and Install" until the server has seen N download requests in
# all (a click may go to a native window that JUCE is just replacing; while a download runs, the
# button starts nothing new).
startDownload()
{
    for _ in $(seq 10); do
        onWindow "Check Update" xdotool mousemove --window %id 99 404 click 1
        for _ in $(seq 30); do
            [ "$(downloadRequests)" -ge "$1" ] && return 0
            sleep 0.1
        done
    done
    fail "the download did not reach the server"
}

# waitForInstallerRun MARKER WHAT : after a download, the About window shows and the installer has
# written MARKER (it may do so a moment after the window shows).
waitForInstallerRun()
{
    waitForWindow "Quorvex Corvana" 60 > /dev/null
    for _ in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: the installer did not run"
}

# updateLeftovers : what lies in the parent of the update folders.
updateLeftovers()    { find "$updateFolders" -mindepth 1 -maxdepth 1 -printf '%f\n' 2> /dev/null; }

# checkInstallerFolder NAME : after an installer started, all that is left of the update is its own
# folder, private to the user like its parent, with what the archive unpacked, without the archive:
# the installer may still need its files (the next check removes the folder a day later). Nothing
# of it is in the temporary folder.
checkInstallerFolder()
{
    local left
    left="$(cd "$updateFolders" && find . -mindepth 1 | sort | tr '\n' ' ')"
    [[ $left =~ ^\./corvana-update-[^/\ ]+\ \./corvana-update-[^/\ ]+/CorvanaSetup\ \./corvana-update-[^/\ ]+/readme\.txt\ $ ]] \
        || fail "$1: the update folders hold $left"
    [ "$(stat -c %a "$updateFolders" "$updateFolders"/corvana-update-* | sort -u)" = 700 ] \
        || fail "$1: the update folders are not the user's alone: $(stat -c '%a %n' "$updateFolders" "$updateFolders"/*)"
    [ -z "$(find "$TMPDIR" -mindepth 1 ! -path "${appHome:-none}*")" ] || fail "$1: the temporary folder holds $(ls -A "$TMPDIR")"
}

# writeInstallerArchive MARKER LINES : the server's CorvanaSetup.zip: an installer script that writes
# MARKER when it runs, beside a readme of LINES lines (its size sets how long a download takes).
writeInstallerArchive()
{
    python3 - "$serverRoot/archives/CorvanaSetup.zip" "$1" "$2" << 'ZIP'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.writestr("CorvanaSetup", f"#!/bin/sh\necho installed > '{sys.argv[2]}'\n")
    archive.writestr("readme.txt", "The Corvana 1.0.5.0 installer.\n" * int(sys.argv[3]))
ZIP
}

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

# finishWithoutUpdate NAME : closes the main window and leaves through the About box; checks what
# the run left, and that the installer did not write $marker.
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

# refused NAME FAULTS : the download is refused and the window stays open with the reason; a picture
# of it lands in the build's screenshots/ as update-refused-NAME.png.
refused()
{
    local shots="$buildDir/screenshots"
    mkdir -p "$shots"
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
