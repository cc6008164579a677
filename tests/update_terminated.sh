#!/usr/bin/env bash
# The real application with a built-in update key (CorvanaTestKey) is asked to end (SIGTERM, as a
# log-off or `kill` sends it) while it downloads an update whose server has sent a complete, unsigned
# archive and keeps the answer open, dripping bytes: the download stops, nothing is unpacked or
# started, nothing is left in the temporary folder or among the update folders, and the process ends
# within seconds.
set -euo pipefail
source "$(dirname "$0")/update_environment.bash"
source "$sourceDir/tests/lib/app-session.sh"
trap 'endAppSession; stopUpdateServer' EXIT

appBinary="$buildDir/CorvanaTestKey"
if [ ! -x "$appBinary" ]; then
    echo "No CorvanaTestKey in $buildDir (openssl missing at configure time, or no self-update); skipped."
    exit 77
fi

marker="$work/installer-ran"
writeFeed CorvanaSetup 1.0.5.0
writeInstallerArchive "$marker" 20
echo '{ "feed": { "signature": "none" }, "archive": { "dripSeconds": 300 } }' > "$serverRoot/faults.json"

for signal in TERM HUP; do
    rm -f "$serverRoot/requests.log"
    writeSettings checkupdates=1 lastchecked=0 bubbleshown=1
    startApp
    waitForWindowOfSize "Check Update" 430x440 60 > /dev/null
    startDownload 1
    sleep 2   # the whole archive has arrived; the answer drips on

    kill -"$signal" "$appPid"
    deadline=$((SECONDS + 10))
    while kill -0 "$appPid" 2> /dev/null; do
        [ $SECONDS -lt $deadline ] || fail "SIG$signal: the application did not end within 10 s"
        sleep 0.1
    done
    wait "$appPid" || true
    appPid=""

    sleep 1
    [ -e "$marker" ] && fail "SIG$signal: the unsigned installer was started"
    [ -z "$(tempLeftovers)" ] || fail "SIG$signal: files were left behind: $(tempLeftovers)"
    [ -z "$(updateLeftovers)" ] || fail "SIG$signal: update folders were left behind: $(updateLeftovers)"
    grep -q '"checkupdates" val="1"' "$(settingsFile)" || fail "SIG$signal: checkupdates changed"
    echo "SIG$signal during a dripping download: passed"
done
