#!/usr/bin/env bash
# The Windows build's corvana-cli.exe under Wine against the Linux build's corvana-cli
# ($CORVANA_LINUX_CLI): for every WAV fixture, show --json says the same, and set ends with the same
# status and writes the same copy, byte for byte; so it does to a destination whose full path is
# longer than 260 characters.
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

# Windows' old limit of 260 characters (MAX_PATH) binds only programs that do not declare
# longPathAware, or systems without LongPathsEnabled; Wine has no such limit. The copy is whole, or
# the save fails with a reason and leaves nothing in the folder.
# (winepath itself cuts such paths short.)
longFolder=long
while [ ${#longFolder} -le 300 ]; do longFolder="$longFolder/a-folder-with-a-long-name"; done
mkdir -p "$longFolder"
longCopy="$(winepath -w "$work" 2> /dev/null)\\${longFolder//\//\\}\\long-copy.wav"
name=fixtures-axml-GBABC2400001.wav
status=0
"$cli" set GBABC2400009 "$name" "$longCopy" > /dev/null 2> long.err || status=$?
cleanStderr long.err long.clean
if [ $status -eq 0 ]; then
    cmp "linux-$name" "$longFolder/long-copy.wav" || fail "the copy to a path of ${#longCopy} characters differs"
    # What show says besides the file's name, which is the path as given.
    "$cli" show --json "$longCopy" 2> /dev/null | sed 's/^{"file": "[^"]*", //' > long.show \
        || fail "show cannot read the copy at ${#longCopy} characters"
    "$linuxCli" show --json "linux-$name" | sed 's/^{"file": "[^"]*", //' | cmp -s - long.show \
        || fail "show reads the long path's copy differently: $(cat long.show)"
    [ "$(ls -A "$longFolder")" = long-copy.wav ] || fail "the save to a long path left $(ls -A "$longFolder")"
else
    [ $status -eq 1 ] && grep -q "long-copy" long.clean \
        || fail "the save to a path of ${#longCopy} characters failed (status $status) without a clear reason: $(cat long.clean)"
    [ -z "$(ls -A "$longFolder")" ] || fail "the failed save to a long path left $(ls -A "$longFolder")"
fi

echo "corvana-cli.exe under Wine writes the Linux build's copies (${#fixtures[@]} fixtures, and to a long path): passed"
