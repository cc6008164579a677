#!/usr/bin/env bash
# corvana-cli batch with a release as the unit, as a separate process: a CUE sheet with --out writes
# copies that Debian's readers accept; --all-or-nothing with one bad row (a code given twice, a
# source that is no WAV file, a full disk, Ctrl-C, a kill, a closed terminal) changes nothing in the
# destination folder, and nohup's SIGHUP stops nothing; and a manifest in the form the release layer
# exports writes the same copies as the sheet it came from.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
source "$(dirname "$0")/lib/copy-checks.sh"
cliPid=""
trap '[ -n "$cliPid" ] && kill "$cliPid" 2> /dev/null; endSession' EXIT

# snapshot FOLDER : every name below the folder and every file's bytes, to see that nothing changed.
snapshot()
{
    (cd "$1" && find . | sort && find . -type f -print0 | sort -z | xargs -0 -r sha256sum)
}

# 16-bit stereo sources behind a plain 44-byte header, each with audio of its own.
mkdir -p "masters/disc 2" delivery
python3 - <<'PY'
import struct
def wav(name, size, seed):
    body = struct.pack('<4s4sIHHIIHH4sI', b'WAVE', b'fmt ', 16, 1, 2, 44100, 176400, 4, 16, b'data', size)
    audio = bytes((i * seed + 11) & 0xff for i in range(size))
    open(name, 'wb').write(b'RIFF' + struct.pack('<I', len(body) + size) + body + audio)
for n, name in enumerate(['masters/01 Intro.wav', 'masters/02 Café.wav', 'masters/03 Song.wav', 'masters/disc 2/04 Outro.wav'], 1):
    wav(name, 4000 * n, 7 + n)
wav('masters/big.wav', 400000, 3)
open('masters/notwav.wav', 'wb').write(b'hello')
PY
names=("01 Intro.wav" "02 Café.wav" "03 Song.wav" "04 Outro.wav")
sources=("01 Intro.wav" "02 Café.wav" "03 Song.wav" "disc 2/04 Outro.wav")

# The sheet, as CD tools on Windows write it: CRLF line ends, a byte order mark, a backslash.
{
    printf '\xef\xbb\xbfREM GENRE Pop\r\nPERFORMER "The Band"\r\nTITLE "Album"\r\n'
    for i in 0 1 2 3; do
        printf 'FILE "%s" WAVE\r\n  TRACK %02d AUDIO\r\n    ISRC GBABC24000%02d\r\n    INDEX 01 00:00:00\r\n' \
            "${sources[$i]//\//\\}" $((i + 1)) $((i + 1))
    done
} > masters/album.cue

expect 2 "$cli" batch masters/album.cue
grep -q -- "--out" err.txt || fail "a CUE sheet without --out said '$(cat err.txt)'"

expect 0 "$cli" batch --out delivery masters/album.cue
for i in 0 1 2 3; do
    grep -q "^line $((5 + 4 * i)): written .*${names[$i]}\$" out.txt || fail "batch of the sheet said '$(cat out.txt)'"
    checkCodedCopy "masters/${sources[$i]}" "delivery/${names[$i]}" "GBABC24000$(printf %02d $((i + 1)))"
done
tail -n 1 out.txt | grep -qx "4 written, 0 failed" || fail "batch of the sheet said '$(cat out.txt)'"

# All or nothing, the same copies, put in place over the old ones with --force.
mkdir release
cp "delivery/02 Café.wav" "release/02 Café.wav"
echo "an old file" > "release/04 Outro.wav"
expect 0 "$cli" batch --all-or-nothing --force --out release masters/album.cue
tail -n 1 out.txt | grep -qx "4 written, 0 failed" || fail "an all-or-nothing batch said '$(cat out.txt)'"
for name in "${names[@]}"; do
    cmp "delivery/$name" "release/$name" || fail "the all-or-nothing copy of $name differs from the row-by-row one"
done
[ "$(ls release | wc -l)" = 4 ] || fail "the all-or-nothing batch left $(ls release)"

# A manifest as the release layer writes one (writeCsvManifest: a header, every field quoted, paths
# relative to its folder) writes byte for byte the same copies as the sheet.
mkdir exported
{
    echo 'source,isrc,destination'
    for i in 0 1 2 3; do
        printf '"%s","GBABC24000%02d","%s"\n' "${sources[$i]}" $((i + 1)) "../exported/${names[$i]}"
    done
} > masters/exported.csv
expect 0 "$cli" batch --all-or-nothing masters/exported.csv
for name in "${names[@]}"; do
    cmp "delivery/$name" "exported/$name" || fail "the copy of $name from the exported manifest differs"
done

# One bad row: nothing changes in the folder, the bad row says why, the others that they were not written.
# badManifest ROW3 : the four rows into release/, with ROW3 as the third.
badManifest()
{
    {
        echo 'source,isrc,destination'
        echo '01 Intro.wav,GBABC2400001,../release/01 Intro.wav'
        echo '02 Café.wav,GBABC2400002,../release/02 Café.wav'
        echo "$1"
        echo '"disc 2/04 Outro.wav",GBABC2400004,../release/04 Outro.wav'
    } > masters/bad.csv
}

declare -A badRows=(
    [twice]='03 Song.wav,gb-abc-24-00001,../release/03 Song.wav'
    [notwav]='notwav.wav,GBABC2400003,../release/03 Song.wav'
    [missing]='nothing.wav,GBABC2400003,../release/03 Song.wav'
)
declare -A reasons=(
    [twice]='the code GBABC2400001 is given to line 2 too'
    [notwav]='Error opening file: notwav.wav.'
    [missing]='Error opening file: nothing.wav.'
)
# Both rows with the one code fail.
declare -A counts=([twice]='0 written, 2 failed' [notwav]='0 written, 1 failed' [missing]='0 written, 1 failed')
before="$(snapshot release)"
for bad in twice notwav missing; do
    badManifest "${badRows[$bad]}"
    expect 1 "$cli" batch --all-or-nothing --force masters/bad.csv
    grep -qxF "line 4: failed: ${reasons[$bad]}" out.txt || fail "$bad: the bad row said '$(cat out.txt)'"
    grep -qx "line 3: not written: another row failed" out.txt || fail "$bad: a good row said '$(cat out.txt)'"
    tail -n 1 out.txt | grep -qx "${counts[$bad]}" || fail "$bad: the count is '$(tail -n 1 out.txt)'"
    [ "$(snapshot release)" = "$before" ] || fail "$bad: the folder changed: $(ls -la release)"
done

# An existing destination without --force fails its row before anything is written.
expect 1 "$cli" batch --all-or-nothing --out release masters/album.cue
grep -q "^line 9: failed: .*02 Café.wav exists; use --force to replace it.\$" out.txt || fail "without --force: '$(cat out.txt)'"
[ "$(snapshot release)" = "$before" ] || fail "without --force the folder changed"

# A full disk while the third copy is written (writes past the limit fail, as on a full disk): the
# copies written so far are removed. Wine's own files would hit the limit too.
if [ -z "${WINEPREFIX:-}" ]; then
    badManifest 'big.wav,GBABC2400003,../release/03 Song.wav'
    status=0
    (trap '' XFSZ; ulimit -f 200; exec "$cli" batch --all-or-nothing --force masters/bad.csv) > out.txt 2> err.all || status=$?
    cleanStderr err.all err.txt
    [ "$status" = 1 ] || fail "a full disk ended with $status: $(cat out.txt) $(cat err.txt)"
    grep -q "^line 4: failed: Error writing file: .*03 Song.wav.\$" out.txt || fail "a full disk said '$(cat out.txt)'"
    [ "$(snapshot release)" = "$before" ] || fail "a full disk left the folder changed: $(ls -la release)"
fi

# Ctrl-C, a plain kill and a closed terminal or ssh session (SIGHUP) during the second copy (a long,
# sparse source): status 130, no temporary file, the folder as it was. Under Wine only Ctrl-C reaches
# the program as a request to stop.
makeLongWav masters/long.wav $((2 * 1024 * 1024 * 1024))
{
    echo 'source,isrc,destination'
    echo '01 Intro.wav,GBABC2400001,../release/01 Intro.wav'
    echo 'long.wav,GBABC2400002,../release/02 Café.wav'
} > masters/long.csv
signals=(INT)
[ -n "${WINEPREFIX:-}" ] || signals+=(TERM HUP)
for signal in "${signals[@]}"; do
    interruptSignal=$signal expectInterrupted "release/02 Café_temp.wav" "$cli" batch --all-or-nothing --force masters/long.csv
    [ "$(snapshot release)" = "$before" ] || fail "SIG$signal left the folder changed: $(ls -la release)"
done

# Under nohup, which ignores SIGHUP from the start, the save goes on to the end.
if [ -z "${WINEPREFIX:-}" ]; then
    makeLongWav masters/long.wav $((256 * 1024 * 1024))
    nohup "$cli" batch --all-or-nothing --force masters/long.csv > out.txt 2> err.all &
    cliPid=$!
    waitForFile "release/02 Café_temp.wav"
    kill -HUP "$cliPid"
    status=0
    wait "$cliPid" || status=$?
    cliPid=""
    [ "$status" = 0 ] || fail "SIGHUP under nohup ended the save with $status: $(cat err.all)"
    tail -n 1 out.txt | grep -qx "2 written, 0 failed" || fail "the save under nohup said '$(cat out.txt)'"
    [ "$(ls release | wc -l)" = 4 ] && [ -f "release/02 Café.wav" ] || fail "the save under nohup left $(ls release)"
    [ "$(stat -c %s "release/02 Café.wav")" -gt $((256 * 1024 * 1024)) ] || fail "the copy under nohup is cut short"
fi

echo "corvana-cli batch of a release: passed"
