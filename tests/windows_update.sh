#!/usr/bin/env bash
# The update on Windows, end to end under Wine, with the reference server in a network namespace:
# CorvanaTestKey.exe is offered a newer version at its first start, downloads the archive through a
# cut connection and a resumed attempt, checks the signed statement, unpacks the archive into a
# folder of its own in the user's temporary folder and starts the installer there the way the shell
# does (default action, no parameters); the About window follows and Exit ends it with 0. Then the
# certificate check: a server that presents a certificate made out to another host is refused by the
# feed read and by the download alike, and a wrong signature starts nothing.
set -euo pipefail

if [ ! -f "$1/CorvanaTestKey.exe" ]; then
    echo "No CorvanaTestKey.exe in $1 (the Windows build with its tests); skipped."
    exit 77
fi
command -v x86_64-w64-mingw32-gcc-posix > /dev/null || { echo "No mingw-w64 compiler; skipped."; exit 77; }

source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
source "$sourceDir/tests/lib/wine-session.sh"
trap 'endAppSession; endWineSession; stopUpdateServer' EXIT

[ -n "$signingArgs" ] || fail "the build made no update test key"
settingsDir="$(winePath "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Corvana"
windowsTemp="$(wine cmd /c echo %TEMP% | tr -d '\r')"
tempFolder="$(winePath "$windowsTemp")"
marker="$driveC/installer-ran.txt"

startApp()
{
    wine "$buildDir/CorvanaTestKey.exe" &
    appPid=$!
}

# The stand-in for the setup program: it writes where it runs from and its command line.
cat > "$work/setup.c" <<'C'
#include <windows.h>
#include <stdio.h>
int main (void)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW (NULL, self, MAX_PATH);
    FILE* marker = _wfopen (L"C:\\installer-ran.txt", L"w");
    fwprintf (marker, L"%ls\n%ls\n", self, GetCommandLineW());
    fclose (marker);
    return 0;
}
C
x86_64-w64-mingw32-gcc-posix -mwindows -static -o "$work/CorvanaSetup.exe" "$work/setup.c"
python3 - "$serverRoot/archives/CorvanaSetup.exe.zip" "$work/CorvanaSetup.exe" << 'ZIP'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as archive:
    archive.write(sys.argv[2], "CorvanaSetup.exe")
    archive.writestr("readme.txt", "The Corvana 1.0.5.0 installer.\n" * 4000)
ZIP

cat > "$serverRoot/updates_pelm.xml" << FEED
<?xml version="1.0" encoding="UTF-8"?>
<updates>
  <product id="pelm">
    <filenamex64>CorvanaSetup.exe</filenamex64>
    <version>1.0.5.0</version>
    <price>0</price>
    <releasenotes>Fixes: - the open dialog</releasenotes>
  </product>
</updates>
FEED

archiveRequests()    { grep -c get_update.php "$serverRoot/requests.log" 2> /dev/null || true; }

# firstStart : a fresh start with no settings, which checks for updates; prints the id of the
# "Check Update" window.
firstStart()
{
    rm -rf "$settingsDir" "$marker"
    : > "$serverRoot/requests.log"
    startApp
    waitForWindow "Check Update" 60
}

# A first attempt cut short, and a second that resumes where it stopped.
echo '{ "archive": { "dropAfter": 30000, "drops": 1 } }' > "$serverRoot/faults.json"
update="$(firstStart)"
onWindow "Check Update" xdotool mousemove --window %id 99 404 click 1    # "Download and Install"
waitForWindow "Quorvex Corvana" 60 > /dev/null
[ -f "$marker" ] || fail "the installer did not run"

grep -q '"range": "bytes=30000-"' "$serverRoot/requests.log" || fail "the second attempt did not resume: $(cat "$serverRoot/requests.log")"
[ "$(archiveRequests)" = 2 ] || fail "not two download attempts: $(cat "$serverRoot/requests.log")"
installer="$(sed -n 1p "$marker" | tr -d '\r')"
commandLine="$(sed -n 2p "$marker" | tr -d '\r')"
[[ $installer =~ ^"$windowsTemp"\\corvana-update-[^\\]+\\CorvanaSetup\.exe$ ]] \
    || fail "the installer ran as $installer, not from a folder of its own in $windowsTemp"
[ "$commandLine" = "\"$installer\"" ] || [ "$commandLine" = "$installer" ] \
    || fail "the installer was given parameters: $commandLine"
left="$(cd "$tempFolder" && find . -mindepth 1 -path "./corvana-update-*" | sort | tr '\n' ' ')"
[[ $left =~ ^\./corvana-update-[^/\ ]+\ \./corvana-update-[^/\ ]+/CorvanaSetup\.exe\ \./corvana-update-[^/\ ]+/readme\.txt\ $ ]] \
    || fail "the temporary folder holds $left"

clickAboutExit
waitForAppExit 30 || fail "the application ended with status $?"
rm -rf "$tempFolder"/corvana-update-*

# A server whose certificate is made out to another host, reached through a redirect from the
# right one: the TLS handshake fails, so the redirected request never arrives.
echo "127.0.0.1 elsewhere.$updateHost" >> /etc/hosts
elsewhere="https://elsewhere.$updateHost"

echo "{ \"feed\": { \"redirectTo\": \"$elsewhere/files_demos/updates_pelm.xml\" } }" > "$serverRoot/faults.json"
rm -rf "$settingsDir"
: > "$serverRoot/requests.log"
startApp
waitForWindow "Error!" 60 > /dev/null
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "a feed from the wrong host was read"
[ "$(grep -c updates_pelm "$serverRoot/requests.log")" = 1 ] || fail "the feed's redirect was followed: $(cat "$serverRoot/requests.log")"
endAppSession

echo "{ \"archive\": { \"redirectTo\": \"$elsewhere/get_update.php?f=CorvanaSetup.exe.zip\" } }" > "$serverRoot/faults.json"
update="$(firstStart)"
onWindow "Check Update" xdotool mousemove --window %id 99 404 click 1
deadline=$((SECONDS + 60))
until [ "$(archiveRequests)" = 3 ]; do   # three attempts, each refused after the redirect
    [ $SECONDS -lt $deadline ] || fail "no three attempts at the download: $(cat "$serverRoot/requests.log")"
    sleep 0.2
done
sleep 2
[ "$(grep -c elsewhere "$serverRoot/requests.log" || true)" = 0 ] || fail "a redirected request arrived"
[ ! -f "$marker" ] || fail "an installer from the wrong host ran"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "the dialog closed after a refused download"
[ -z "$(ls -A "$tempFolder" | grep corvana-update || true)" ] || fail "the refused download left $(ls "$tempFolder")"
endAppSession

# A statement signed with another key's signature.
echo '{ "feed": { "signature": "wrong" } }' > "$serverRoot/faults.json"
update="$(firstStart)"
onWindow "Check Update" xdotool mousemove --window %id 99 404 click 1
deadline=$((SECONDS + 60))
until [ "$(archiveRequests)" = 1 ] && sleep 3; do
    [ $SECONDS -lt $deadline ] || fail "the download did not start"
    sleep 0.2
done
[ ! -f "$marker" ] || fail "an archive with a wrong signature was installed"
xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "the dialog closed after a wrong signature"
echo "windows update: passed"
