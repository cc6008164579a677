#!/usr/bin/env bash
# The Windows build's corvana-cli.exe under Wine against the Linux build's corvana-cli
# ($CORVANA_LINUX_CLI): for every WAV fixture, show --json says the same, and set ends with the same
# status and writes the same copy, byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
tests="$(realpath "$(dirname "$0")")"
linuxCli="${CORVANA_LINUX_CLI:-}"
[ -x "$linuxCli" ] || { echo "CORVANA_LINUX_CLI names no Linux build of corvana-cli: skipped"; exit 77; }
[ -f "$build/corvana-cli.exe" ] || fail "$build is not the Windows build"

mapfile -t fixtures < <(cd "$tests" && ls fixtures/*.wav fixtures/fuzz/*.wav fuzz/corpus/*/*.wav)
[ "${#fixtures[@]}" -gt 0 ] || fail "no fixtures found"

for fixture in "${fixtures[@]}"; do
    name="${fixture//\//-}"
    cp "$tests/$fixture" "$name"

    for side in linux windows; do
        program="$cli"
        [ "$side" = windows ] || program="$linuxCli"
        status=0
        "$program" show --json "$name" > "$side.show" 2> /dev/null || status=$?
        echo "show: $status" > "$side.status"
        status=0
        "$program" set GBABC2400009 "$name" "$side-$name" > /dev/null 2> "$side.err" || status=$?
        cleanStderr "$side.err" "$side.clean"
        echo "set: $status" >> "$side.status"
    done

    cmp -s linux.status windows.status \
        || fail "$fixture: Linux $(tr '\n' ' ' < linux.status)/ Windows $(tr '\n' ' ' < windows.status)($(cat windows.clean))"
    cmp -s linux.show windows.show || fail "$fixture: show --json differs: $(cat linux.show) / $(cat windows.show)"

    if [ -e "linux-$name" ] || [ -e "windows-$name" ]; then
        cmp "linux-$name" "windows-$name" || fail "$fixture: the copies differ"
    fi
done

echo "corvana-cli.exe under Wine writes the Linux build's copies (${#fixtures[@]} fixtures): passed"
