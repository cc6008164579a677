#!/usr/bin/env bash
# The update on Windows, end to end under Wine, with the reference server in a network namespace:
# CorvanaTestKey.exe is offered a newer version at its first start, downloads the archive through a
# cut connection and a resumed attempt, checks the signed statement, unpacks the archive into a
# folder of its own, with a random name and an access list for the user, SYSTEM and Administrators
# alone, under the user's local application data, and starts the installer there the way the shell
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
source "$sourceDir/tests/lib/wine-app-session.sh" "$@"
trap 'endAppSession; endWineSession; stopUpdateServer' EXIT

[ ${#signingArgs[@]} -gt 0 ] || fail "the build made no update test key"
# The application's parent of update folders, the user's own (not the temporary folder).
windowsUpdates="$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')\Corvana\updates"
updateFolders="$(winePath "$windowsUpdates")"
marker="$driveC/installer-ran.txt"

# The stand-in for the setup program: it writes where it runs from, its command line and the access
# list of its folder.
cat > "$work/setup.c" <<'C'
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <stdio.h>
int main (void)
{
    wchar_t self[MAX_PATH], folder[MAX_PATH];
    GetModuleFileNameW (NULL, self, MAX_PATH);
    wcscpy (folder, self);
    *wcsrchr (folder, L'\\') = 0;
    PSECURITY_DESCRIPTOR security = NULL;
    LPWSTR access = NULL;
    if (GetNamedSecurityInfoW (folder, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, NULL, NULL, NULL, NULL, &security) == ERROR_SUCCESS)
        ConvertSecurityDescriptorToStringSecurityDescriptorW (security, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &access, NULL);
    FILE* marker = _wfopen (L"C:\\installer-ran.txt", L"w");
    fwprintf (marker, L"%ls\n%ls\n%ls\n", self, GetCommandLineW(), access != NULL ? access : L"none");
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
writeFeed CorvanaSetup.exe 1.0.5.0

# cancelLeavesNothing WHAT : after WHAT, the "Check Update" window is still there; its Cancel ends the
# check and the main window follows, and nothing of the update is left.
cancelLeavesNothing()
{
    xdotool search --onlyvisible --name '^Check Update$' > /dev/null || fail "the dialog closed after $1"
    repeatUntilWindow Corvana onWindow "Check Update" xdotool mousemove --window %id 330 404 click 1
    [ -z "$(find "$updateFolders" -mindepth 1 -name 'corvana-update-*')" ] || fail "$1 left $(ls "$updateFolders")"
    endAppSession
}

# start : a start with no settings, which checks for updates at once.
start()
{
    rm -rf "$settingsDir" "$marker"
    mkdir -p "$appHome"   # the session's scratch folder, which endAppSession removes
    : > "$serverRoot/requests.log"
    wine "$buildDir/CorvanaTestKey.exe" &
    appPid=$!
}

# A first attempt cut short, and a second that resumes where it stopped.
echo '{ "archive": { "dropAfter": 30000, "drops": 1 } }' > "$serverRoot/faults.json"
start
waitForWindow "Check Update" 60 > /dev/null
startDownload 1
waitForInstallerRun "$marker" "cut and resumed"

grep -q '"range": "bytes=30000-"' "$serverRoot/requests.log" || fail "the second attempt did not resume: $(cat "$serverRoot/requests.log")"
[ "$(downloadRequests)" = 2 ] || fail "not two download attempts: $(cat "$serverRoot/requests.log")"
installer="$(sed -n 1p "$marker" | tr -d '\r')"
commandLine="$(sed -n 2p "$marker" | tr -d '\r')"
[[ $installer =~ ^"$windowsUpdates"\\corvana-update-[0-9a-f]{32}\\CorvanaSetup\.exe$ ]] \
    || fail "the installer ran as $installer, not from a folder of its own with a random name in $windowsUpdates"
# Wine keeps no access list as given, but shows the one it makes of the folder's Unix mode: the user
# and SYSTEM alone here, where a folder made without one also lets Everyone read. Windows shows the
# list as given, with Administrators too.
access="$(sed -n 3p "$marker" | tr -d '\r')"
userEntry=';;;S-1-5-21-[0-9-]+\)' othersEntry=';;;(WD|BU|AU|IU)\)'
[[ $access == D:* && $access == *";;;SY)"* && $access =~ $userEntry && ! $access =~ $othersEntry ]] \
    || fail "the installer's folder has the access list $access"
[[ $commandLine =~ ^\"?"$installer"\"?\ ?$ ]] || fail "the installer was given parameters: $commandLine"
left="$(cd "$updateFolders" && find . -mindepth 1 -path "./corvana-update-*" | sort | tr '\n' ' ')"
[[ $left =~ ^\./corvana-update-[^/\ ]+\ \./corvana-update-[^/\ ]+/CorvanaSetup\.exe\ \./corvana-update-[^/\ ]+/readme\.txt\ $ ]] \
    || fail "the update folders hold $left"

clickAboutExit
waitForAppExit 30 || fail "the application ended with status $?"
rm -rf "$updateFolders"/corvana-update-*

# A server whose certificate is made out to another host, reached through a redirect from the
# right one: the TLS handshake fails, so no redirected request arrives, and every request the server
# sees is one of the application's own attempts.
echo "127.0.0.1 elsewhere.$updateHost" >> /etc/hosts
elsewhere="https://elsewhere.$updateHost"
# The control: that name reaches the server, and only the certificate's name is wrong for it
# (curl's status 60: the peer's certificate failed verification).
status=0
curl -s --cacert "$work/ca.pem" -o /dev/null "$elsewhere/files_demos/updates_pelm.xml" || status=$?
[ $status = 60 ] || fail "curl reached $elsewhere with status $status, not a certificate refusal"

echo "{ \"feed\": { \"redirectTo\": \"$elsewhere/files_demos/updates_pelm.xml\" } }" > "$serverRoot/faults.json"
start
waitForWindow "Error!" 60 > /dev/null
xdotool search --onlyvisible --name '^Check Update$' > /dev/null && fail "a feed from the wrong host was read"
[ "$(grep -c updates_pelm "$serverRoot/requests.log")" = 1 ] || fail "the feed's redirect was followed: $(cat "$serverRoot/requests.log")"
endAppSession

echo "{ \"archive\": { \"redirectTo\": \"$elsewhere/get_update.php?f=CorvanaSetup.exe.zip\" } }" > "$serverRoot/faults.json"
start
waitForWindow "Check Update" 60 > /dev/null
startDownload 1
deadline=$((SECONDS + 60))
until [ "$(downloadRequests)" -ge 3 ]; do   # three attempts, each refused after the redirect
    [ $SECONDS -lt $deadline ] || fail "no three attempts at the download: $(cat "$serverRoot/requests.log")"
    sleep 0.2
done
sleep 2
[ "$(downloadRequests)" = 3 ] || fail "a redirected request arrived: $(cat "$serverRoot/requests.log")"
[ ! -f "$marker" ] || fail "an installer from the wrong host ran"
cancelLeavesNothing "a refused download"

# A statement signed with another key's signature.
echo '{ "feed": { "signature": "wrong" } }' > "$serverRoot/faults.json"
start
waitForWindow "Check Update" 60 > /dev/null
startDownload 1
for _ in $(seq 300); do   # the refused archive is deleted, then the status is set
    compgen -G "$updateFolders/corvana-update-*/CorvanaSetup.exe.zip" > /dev/null || break
    sleep 0.1
done
sleep 1
[ ! -f "$marker" ] || fail "an archive with a wrong signature was installed"
cancelLeavesNothing "a wrong signature"
echo "windows update: passed"
