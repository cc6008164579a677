#!/usr/bin/env bash
# corvana.exe reads no OpenSSL configuration under Wine: neither one planted in the folder that its
# OpenSSL names (OPENSSLDIR) nor one named by OPENSSL_CONF. Each names as an engine a DLL of ours
# that leaves a marker beside itself when it is loaded. The program starts when its update check is
# due, with the reference server in a network namespace, and reads the feed over TLS; no DLL is
# loaded. A folder compiled in without a drive (on Windows it lies on the current drive, where any
# user may create folders) is, under Wine, the Unix path: the test covers it with a folder of its
# own in its private mount namespace.
set -euo pipefail

if [ ! -f "$1/corvana.exe" ]; then
    echo "No corvana.exe in $1 (the Windows build); skipped."
    exit 77
fi
command -v x86_64-w64-mingw32-gcc-posix > /dev/null || { echo "No mingw-w64 compiler; skipped."; exit 77; }

source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/wine-app-session.sh" "$@"
trap 'endAppSession; endWineSession; stopUpdateServer' EXIT

planted="$driveC/planted"
mkdir -p "$planted"
writeFeed CorvanaSetup.exe 1.0.5.0

cat > "$work/engine.c" <<'C'
#include <windows.h>
BOOL WINAPI DllMain (HINSTANCE self, DWORD reason, LPVOID reserved)
{
    (void) reserved;
    if (reason == DLL_PROCESS_ATTACH)
    {
        wchar_t marker[MAX_PATH + 8];
        GetModuleFileNameW (self, marker, MAX_PATH);
        lstrcatW (marker, L".loaded");
        CloseHandle (CreateFileW (marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
    }
    return TRUE;
}
C
x86_64-w64-mingw32-gcc-posix -shared -o "$work/engine.dll" "$work/engine.c"

# plantConfiguration FILE NAME : an OpenSSL configuration in FILE whose engine is C:\planted\NAME.dll.
plantConfiguration()
{
    cp "$work/engine.dll" "$planted/$2.dll"
    mkdir -p "$(dirname "$1")"
    cat > "$1" <<CONF
openssl_conf = openssl_init
[openssl_init]
engines = engines
[engines]
$2 = $2_engine
[$2_engine]
dynamic_path = C:/planted/$2.dll
init = 1
CONF
}

# startWhenCheckIsDue WHAT : starts corvana.exe with no settings, so that it reads the feed at once,
# waits until it offers the update, and fails if the engine of WHAT was loaded by then.
startWhenCheckIsDue()
{
    rm -rf "$settingsDir"
    mkdir -p "$appHome"   # the session's scratch folder, which endAppSession removes
    wine "$buildDir/corvana.exe" &
    appPid=$!
    waitForWindow "Check Update" 60 > /dev/null
    sleep 1
    endAppSession
    wineserver -k 2> /dev/null || true
    [ ! -e "$planted/$1.dll.loaded" ] || fail "corvana.exe loaded the engine of the configuration $2"
}

opensslDir="$(grep -aoP 'OPENSSLDIR: "\K[^"]*' "$buildDir/corvana.exe" | head -n 1)"
[ -n "$opensslDir" ] || fail "corvana.exe names no OPENSSLDIR"
if [[ $opensslDir =~ ^[A-Za-z]: ]]; then
    plantedDir="$(winePath "$opensslDir")"
else
    plantedDir="$opensslDir"
    covered="$plantedDir"
    until [ -d "$covered" ]; do covered="$(dirname "$covered")"; done
    [ "$covered" != / ] || fail "OPENSSLDIR $opensslDir lies in no folder that the test can cover"
    mount -t tmpfs tmpfs "$covered"
fi
plantConfiguration "$plantedDir/openssl.cnf" compiled
startWhenCheckIsDue compiled "in $opensslDir"

plantConfiguration "$planted/named.cnf" named
export OPENSSL_CONF='C:\planted\named.cnf'
startWhenCheckIsDue named "named by OPENSSL_CONF"
echo "windows openssl config: passed"
