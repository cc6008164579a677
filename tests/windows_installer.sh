#!/usr/bin/env bash
# The Windows setup program under Wine, made by packaging/windows/make-installer from the built
# programs: a silent install into Program Files with its Start-menu entry and its entry in the list
# of programs, the installed corvana-cli.exe, a silent uninstall that leaves nothing behind, and an
# upgrade over an older version installed to a folder of the user's choosing inside Program Files.
# The upgrade runs while that version's corvana.exe shows its About window, as when the update starts
# the setup: a silent setup waits for the window to close and then upgrades, or gives up after a
# minute with status 3 and leaves the installed version as it was. The uninstaller, started while the
# new version runs, waits for it to close as well.
# A folder outside Program Files, given or left by an older install, is refused with status 2 and
# nothing installed. Signed with a throw-away certificate when osslsigncode is there: the programs,
# the uninstaller and the setup program carry a signature that checks against it, and the unsigned
# build carries none. scripts/package windows refuses to run without a well-formed update key.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
programs="$(realpath "$1")"
version="$(cat "$root/VERSION")"

[ -f "$programs/corvana.exe" ] && [ -f "$programs/corvana-cli.exe" ] \
    || { echo "No Windows programs in $programs (scripts/build-windows); skipped."; exit 77; }

for tool in makensis convert zip x86_64-w64-mingw32-gcc-posix; do
    command -v "$tool" > /dev/null || { echo "No $tool; skipped."; exit 77; }
done
source "$root/tests/lib/wine-app-session.sh" "$@"

work="$wineHome/work"
mkdir -p "$work/old"

# Refused before anything is built, with the way to make a key.
for key in "" "not a key" "$(head -c 31 /dev/zero | base64)" "$(head -c 32 /dev/zero | base64 | tr A -)"; do
    status=0
    CORVANA_UPDATE_PUBLIC_KEY="$key" "$root/scripts/package" windows > "$work/package.out" 2>&1 || status=$?
    [ $status = 2 ] && grep -q "openssl genpkey -algorithm ed25519" "$work/package.out" \
        || fail "scripts/package windows with the key '$key' ended with $status: $(cat "$work/package.out")"
done

# The older version: a corvana-cli.exe that only tells its version, beside the built window program.
cat > "$work/old/cli.c" <<'C'
#include <stdio.h>
int main (void) { puts ("corvana-cli 1.0.3.0"); return 0; }
C
x86_64-w64-mingw32-gcc-posix -static -o "$work/old/corvana-cli.exe" "$work/old/cli.c"
cp "$programs/corvana.exe" "$work/old/corvana.exe"
"$root/packaging/windows/make-installer" "$work/old" 1.0.3.0 "$work/old"

signed=0
if command -v osslsigncode > /dev/null; then
    signed=1
    openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=Corvana test signer" \
        -addext extendedKeyUsage=codeSigning -keyout "$work/signer.key" -out "$work/signer.pem" 2> /dev/null
    export CORVANA_AUTHENTICODE_CERT="$work/signer.pem" CORVANA_AUTHENTICODE_KEY="$work/signer.key"
fi
"$root/packaging/windows/make-installer" "$programs" "$version" "$work"
unset CORVANA_AUTHENTICODE_CERT CORVANA_AUTHENTICODE_KEY
setup="$work/corvana-$version-win64-setup.exe"

unzip -Z1 "$work/corvana-$version-win64-update.zip" | grep -qx "corvana-$version-win64-setup.exe" \
    || fail "the update archive does not hold the setup program under its name"
cmp -s <(unzip -p "$work/corvana-$version-win64-update.zip") "$setup" \
    || fail "the update archive's setup program differs from the setup program"

uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvana'
startMenuEntry="$driveC/ProgramData/Microsoft/Windows/Start Menu/Programs/Corvana.lnk"

# What lies in drive C and what the registry holds of ours, but for the temporary folders: an NSIS
# uninstaller runs from a copy of itself there, which Windows deletes at the next restart.
prefixState()
{
    wineserver -w
    (cd "$driveC" && find . ! -path "./users/*/Temp/*" ! -path "./windows/*" | sort)
    grep -il "corvana\|quorvex" "$WINEPREFIX"/*.reg || true
}

# expectInstalled FOLDER VERSION : the programs of VERSION in FOLDER, and the entries pointing there.
expectInstalled()
{
    local folder="$1" expected="$2" unixFolder
    unixFolder="$(winePath "$folder")"
    [ -f "$unixFolder/corvana.exe" ] && [ -f "$unixFolder/uninstall.exe" ] || fail "nothing installed in $folder"
    [ "$(wine "$folder\\corvana-cli.exe" --version | tr -d '\r')" = "corvana-cli $expected" ] \
        || fail "$folder\\corvana-cli.exe is not version $expected"
    [ -f "$startMenuEntry" ] || fail "no Start-menu entry"

    local entry expectedValue values
    values="$(regValues "$uninstallKey")"
    for entry in "DisplayName=Corvana" "DisplayVersion=$expected" "Publisher=Quorvex" \
                 "DisplayIcon=$folder\\corvana.exe,0" "InstallLocation=$folder" \
                 "UninstallString=\"$folder\\uninstall.exe\"" "QuietUninstallString=\"$folder\\uninstall.exe\" /S"; do
        expectedValue="${entry#*=}"
        grep -qxF "${entry%%=*}=$expectedValue" <<< "$values" \
            || fail "the list of programs has no ${entry%%=*} \"$expectedValue\": $values"
    done
}

# uninstallFrom FOLDER : runs the folder's uninstaller silently and waits until it is done.
uninstallFrom()
{
    wine "$1\\uninstall.exe" /S
    wineserver -w
}

clean="$(prefixState)"

# A first install, silently, where Program Files is.
wine "$setup" /S
wineserver -w
programFiles="$(wine cmd /c echo %ProgramFiles% | tr -d '\r')"
expectInstalled "$programFiles\\Corvana" "$version"
cmp -s "$programs/corvana.exe" "$(winePath "$programFiles\\Corvana\\corvana.exe")" || [ $signed = 1 ] \
    || fail "the installed corvana.exe is not the built one"

if [ $signed = 1 ]; then
    for file in "$work/corvana-$version-win64/corvana.exe" "$work/corvana-$version-win64/corvana-cli.exe" \
                "$setup" "$(winePath "$programFiles\\Corvana\\uninstall.exe")"; do
        osslsigncode verify -CAfile "$work/signer.pem" -in "$file" > "$work/verify.out" 2>&1 \
            || fail "$(basename "$file") carries no valid signature: $(tail -n 3 "$work/verify.out")"
    done
    cmp -s "$work/corvana-$version-win64/corvana.exe" "$(winePath "$programFiles\\Corvana\\corvana.exe")" \
        || fail "the installed corvana.exe is not the signed one"
    for file in "$work/old/corvana-1.0.3.0-win64/corvana.exe" "$work/old/corvana-1.0.3.0-win64-setup.exe"; do
        ! osslsigncode extract-signature -in "$file" -out "$work/signature.der" > /dev/null 2>&1 \
            || fail "$(basename "$file") is signed, although no certificate was given"
    done
fi

uninstallFrom "$programFiles\\Corvana"
diff <(echo "$clean") <(prefixState) > "$work/left.diff" || fail "the uninstall left behind: $(cat "$work/left.diff")"

# silentSetup SETUP FOLDER : installs silently into FOLDER, and prints the setup's exit status. NSIS
# takes /D= only last and unquoted, and Wine would quote an argument with spaces: cmd passes the line.
silentSetup()
{
    local status=0
    wine cmd /c "$(winepath -w "$1") /S /D=$2" > /dev/null 2>&1 || status=$?
    wineserver -w
    echo $status
}

# Folders that users other than administrators may change, given with /D=, are refused.
for folder in 'C:\Tools\Corvana' "$programFiles\\..\\Tools\\Corvana" "$programFiles" 'C:\users\Public\Corvana'; do
    status="$(silentSetup "$setup" "$folder")"
    [ "$status" = 2 ] || fail "the setup into $folder ended with status $status, not 2"
    diff <(echo "$clean") <(prefixState) > "$work/left.diff" || fail "the refused setup into $folder left: $(cat "$work/left.diff")"
done

# An upgrade: the older version in a folder of the user's choosing, then this one over it silently.
custom="$programFiles\\Corvana Tools"
status="$(silentSetup "$work/old/corvana-1.0.3.0-win64-setup.exe" "$custom")"
[ "$status" = 0 ] || fail "the setup of the older version ended with status $status"
expectInstalled "$custom" 1.0.3.0

# The installed corvana.exe, closed down to its About window, where the update leaves it.
writeSettings checkupdates=2 lastchecked=1765400000000
wine "$custom\\corvana.exe" &
appPid=$!
waitForWindow Corvana 60 > /dev/null
repeatUntilWindow "Quorvex Corvana" onWindow Corvana wmctrl -i -c %id

started=$SECONDS
status=0
wine "$setup" /S || status=$?
[ $status = 3 ] || fail "the setup with Corvana running ended with status $status, not 3"
[ $((SECONDS - started)) -ge 60 ] || fail "the setup gave up on Corvana after $((SECONDS - started)) s"
expectInstalled "$custom" 1.0.3.0

wine "$setup" /S &
setupPid=$!
sleep 5
kill -0 $setupPid 2> /dev/null || fail "the setup did not wait for Corvana to close"
clickAboutExit
waitForAppExit 30 || fail "Corvana ended with status $?"
rm -r "$settingsDir"   # the user's, which the uninstall leaves
for _ in $(seq 100); do
    kill -0 $setupPid 2> /dev/null || break
    sleep 0.1
done
status=0
kill -0 $setupPid 2> /dev/null && fail "the setup went on waiting after Corvana closed"
wait $setupPid || status=$?
[ $status = 0 ] || fail "the setup after Corvana closed ended with status $status"
wineserver -w
expectInstalled "$custom" "$version"
[ ! -e "$(winePath "$programFiles\\Corvana")" ] || fail "the upgrade installed beside the older version"

# The uninstaller waits too: it would delete what it can (corvana-cli.exe first), and leave the
# running corvana.exe behind.
writeSettings checkupdates=2 lastchecked=1765400000000
wine "$custom\\corvana.exe" &
appPid=$!
waitForWindow Corvana 60 > /dev/null
repeatUntilWindow "Quorvex Corvana" onWindow Corvana wmctrl -i -c %id
wine "$custom\\uninstall.exe" /S
sleep 5
[ -f "$(winePath "$custom\\corvana-cli.exe")" ] || fail "the uninstall did not wait for Corvana to close"
clickAboutExit
waitForAppExit 30 || fail "Corvana ended with status $?"
rm -r "$settingsDir"
wineserver -w
[ ! -e "$(winePath "$custom")" ] || fail "the uninstall left $custom"
diff <(echo "$clean") <(prefixState) > "$work/left.diff" \
    || fail "the uninstall after the upgrade left behind: $(cat "$work/left.diff")"

# An upgrade over a version that an older setup installed outside Program Files is refused too, and
# leaves that version as it was.
custom='C:\Tools\Corvana'
mkdir -p "$driveC/Tools/Corvana"
wine reg add 'HKLM\Software\Quorvex\Corvana' /v InstallDir /d "$custom" /f > /dev/null
status=0
wine "$setup" /S || status=$?
wineserver -w
[ $status = 2 ] || fail "the upgrade into $custom ended with status $status, not 2"
[ -z "$(ls -A "$(winePath "$custom")")" ] || fail "the refused upgrade installed into $custom"
[ ! -e "$(winePath "$programFiles\\Corvana")" ] || fail "the refused upgrade installed into Program Files"
echo "windows installer: passed"
