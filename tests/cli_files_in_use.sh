#!/usr/bin/env bash
# corvana-cli.exe under Wine, which enforces Windows' sharing modes, with files that another program
# holds open (tests/windows/hold_open.c). A destination held without delete sharing, as players and
# audio workstations hold files, cannot be replaced: the save ends with status 1 and says that the
# file is in use, the old destination stays byte for byte, and nothing else is left in its folder. A
# source that a program still has open for writing is read with sharing: the copy is the one made
# when nothing holds it, tags and all.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
holdOpen="$build/tests/hold-open.exe"
[ -n "${WINEPREFIX:-}" ] || { echo "not the Windows build: skipped"; exit 77; }
[ -f "$holdOpen" ] || fail "$holdOpen is missing"

# A source whose INFO list holds a title: a copy made without reading the source's tags loses it.
mkdir source dest
python3 - source/take.wav <<'PY'
import os, struct, sys
audio = os.urandom(4 * 44100)
info = b"INFO" + b"INAM" + struct.pack("<I", 10) + b"Held take\0"
body = (b"WAVE" + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 176400, 4, 16)
        + b"data" + struct.pack("<I", len(audio)) + audio + b"LIST" + struct.pack("<I", len(info)) + info)
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
PY
"$cli" set GBABC2400009 source/take.wav reference.wav > /dev/null 2> err.all || fail "the save of the reference ended with $?: $(cat err.all)"
grep -q "Held take" reference.wav || fail "the reference copy lost the source's title"

# holding FILE ACCESS SHARING COMMAND... : runs the command while hold-open.exe holds the file
# (ACCESS read or write, SHARING as hold_open.c takes it); the command's status in $status, its
# stderr in err.txt.
holding()
{
    local file="$1" access="$2" sharing="$3" holder
    shift 3
    rm -f release held.txt
    mkfifo release
    wine "$holdOpen" "$file" "$access" "$sharing" < release > held.txt 2> hold.err &
    holder=$!
    exec 3> release

    for _ in $(seq 150); do
        grep -q held held.txt 2> /dev/null && break
        kill -0 "$holder" 2> /dev/null || break
        sleep 0.2
    done

    grep -q held held.txt || fail "hold-open.exe could not hold $file ($access, $sharing): $(cat hold.err)"
    status=0
    "$@" > /dev/null 2> err.all || status=$?
    cleanStderr err.all err.txt
    exec 3>&-
    wait "$holder" || fail "hold-open.exe ended with $?: $(cat hold.err)"
}

# A player (reading), a program that shares writing too, and one still writing: none lets others
# delete or rename the file.
for holder in "read r" "read rw" "write rw"; do
    read -r access sharing <<< "$holder"
    cp source/take.wav dest/held.wav
    before="$(sha256sum < dest/held.wav)"
    holding dest/held.wav "$access" "$sharing" "$cli" set --force GBABC2400009 source/take.wav dest/held.wav
    expected="Cannot replace $(winepath -w "$work/dest/held.wav" 2> /dev/null): the file is in use by another program."

    [ "$status" = 1 ] || fail "replacing a destination held ($holder) ended with $status: $(cat err.txt)"
    [ "$(cat err.txt)" = "$expected" ] || fail "replacing a destination held ($holder) said '$(cat err.txt)', not '$expected'"
    [ "$(sha256sum < dest/held.wav)" = "$before" ] || fail "the destination held ($holder) was changed"
    [ "$(ls -A dest)" = held.wav ] || fail "after replacing a destination held ($holder) its folder holds: $(ls -A dest)"
done

# A recorder still writing the source, letting others read it, or read and write.
for sharing in r rw; do
    rm -f copy.wav
    holding source/take.wav write "$sharing" "$cli" set GBABC2400009 source/take.wav copy.wav
    [ "$status" = 0 ] || fail "saving a source held for writing (sharing $sharing) ended with $status: $(cat err.txt)"
    cmp copy.wav reference.wav || fail "the copy of a source held for writing (sharing $sharing) differs from the reference"
done

echo "files in use: passed"
