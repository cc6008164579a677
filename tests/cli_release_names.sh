#!/usr/bin/env bash
# corvana-cli batch and verify with hostile CUE sheets and manifests, as a separate process whose HOME
# is a folder of the test: a name with a leading "~" stays a file name and nothing reaches HOME; a
# sheet that names a file outside its folder (by "..", an absolute path or a link inside the folder
# that leads out) is refused with the line and the reason and writes nothing, unless --allow-outside;
# sheets that libcue would read otherwise than written (100 tracks, TRACK lines that are not its
# tracks, FILE lines without INDEX lines between them, a line over 1000 bytes, a FILE name that
# libcue would cut) are refused; a copy under --out
# takes the source's plain name; a CSV destination that is no .wav file fails its row.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
# The journals of all-or-nothing saves go beside HOME, which must stay empty.
export XDG_STATE_HOME="$work/state"

# snapshot : every name below the test's folder, the home folder included, and every file's bytes, but
# for the outputs of the last run.
snapshot()
{
    find . -path ./out.txt -o -path ./err.txt -o -path ./err.all -o -print | sort
    find . -type f ! -name 'out.txt' ! -name 'err.*' -print0 | sort -z | xargs -0 -r sha256sum
}

# expectRefused WHAT STATUS COMMAND... : the command ends with STATUS and changes no file anywhere.
expectRefused()
{
    local what="$1" status="$2" before
    shift 2
    before="$(snapshot)"
    expect "$status" "$@"
    [ "$(snapshot)" = "$before" ] || fail "$what: files changed: $(diff <(echo "$before") <(snapshot) | head -20)"
}

mkdir -p album/sub elsewhere out
python3 - <<'PY'
import struct
def wav(name, seed):
    size = 4000
    body = struct.pack('<4s4sIHHIIHH4sI', b'WAVE', b'fmt ', 16, 1, 2, 44100, 176400, 4, 16, b'data', size)
    open(name, 'wb').write(b'RIFF' + struct.pack('<I', len(body) + size) + body
                           + bytes((i * seed + 11) & 0xff for i in range(size)))
for seed, name in enumerate(['album/01.wav', 'album/sub/~t2.wav', 'beside.wav', 'elsewhere/x.wav'], 3):
    wav(name, seed)
PY
ln -s ../elsewhere/x.wav album/leads-out.wav

# sheet NAME FILE... : album/NAME, one track per FILE (as written, quoted), each with a code of its own.
sheet()
{
    local name="$1" number=0
    shift
    for file in "$@"; do
        number=$((number + 1))
        printf 'FILE "%s" WAVE\n  TRACK %02d AUDIO\n    ISRC GBABC24%05d\n    INDEX 01 00:00:00\n' "$file" $number $number
    done > "album/$name"
}

# Names that stay where they belong: "sub/~t2.wav" is copied as "~t2.wav" into --out, not into the
# working folder, and nothing goes into HOME.
sheet names.cue "01.wav" "sub/~t2.wav"
expect 0 "$cli" batch --out out album/names.cue
grep -qx "line 2: written $work/out/01.wav" out.txt || fail "batch of the sheet said '$(cat out.txt)'"
grep -qx "line 6: written $work/out/~t2.wav" out.txt || fail "batch of the sheet said '$(cat out.txt)'"
[ ! -e "~t2.wav" ] || fail "the copy went into the working folder"
[ -z "$(ls -A "$HOME")" ] || fail "the batch wrote into HOME: $(ls -A "$HOME")"
# verify finds each copy's audio its source's.
expect 0 "$cli" verify --expect album/names.cue out/01.wav "out/~t2.wav"

# Sheets refused as a whole: exit status 1, the line and the reason on stderr, nothing written anywhere.
longName="$(printf 'n%.0s' $(seq 1026)).wav"
printf 'REM COMMENT "%s"\n' "$(printf 'x%.0s' $(seq 987))" > album/long-line.cue
cat album/names.cue >> album/long-line.cue
sheet long-name.cue "$longName"
sheet parent.cue "01.wav" "../beside.wav"
sheet absolute.cue "$work/elsewhere/x.wav"
sheet link.cue "01.wav" "leads-out.wav"
sheet skipped.cue "01.wav" "sub/~t2.wav"
sed -i 's/TRACK 02/TRACK 03/' album/skipped.cue
sheet hundred.cue $(seq -f '%03g.wav' 100)
printf 'FILE "01.wav" WAVE\n  TRACK 01 AUDIO\n    TITLE "Intro\n  TRACK 02 AUDIO\n"\n    ISRC GBABC2400001\n' > album/hidden.cue
grep -v INDEX album/names.cue > album/no-index.cue

declare -A reasons=(
    [parent]="line 5: FILE \"../beside.wav\" lies outside the CUE sheet's folder: $work/beside.wav"
    [absolute]="line 1: FILE \"$work/elsewhere/x.wav\" lies outside the CUE sheet's folder: $work/elsewhere/x.wav"
    [link]="line 5: FILE \"leads-out.wav\" lies outside the CUE sheet's folder: $work/elsewhere/x.wav"
    [hundred]="the CUE sheet lists 100 tracks; a CUE sheet holds at most 99"
    [skipped]="line 6: TRACK 03 is the sheet's track 2; tracks are numbered from 01 up, one after the other"
    [hidden]="the CUE sheet has 2 TRACK lines but reads as 1 track: some line is not in the CUE format"
    [no-index]="line 5: TRACK 02 would be read with 01.wav, another track's FILE: a FILE line after a TRACK line and before its INDEX 01 belongs to that track"
    [long-line]="line 1 is 1001 bytes long; a CUE sheet's lines hold at most 1000"
    [long-name]="line 1 is 1042 bytes long; a CUE sheet's lines hold at most 1000"
)
for name in "${!reasons[@]}"; do
    for mode in "" --all-or-nothing; do
        expectRefused "$name.cue $mode" 1 "$cli" batch $mode --force --out out "album/$name.cue"
        grep -qxF "corvana-cli: $name.cue: ${reasons[$name]}" err.txt || grep -qxF "corvana-cli: ${reasons[$name]}" err.txt \
            || fail "$name.cue: stderr said '$(cat err.txt)'"
        [ ! -s out.txt ] || fail "$name.cue: stdout said '$(cat out.txt)'"
    done
    expectRefused "verify of $name.cue" 1 "$cli" verify --expect "album/$name.cue" out/01.wav
    grep -qF "${reasons[$name]}" err.txt || fail "verify of $name.cue: stderr said '$(cat err.txt)'"
    if [[ ${reasons[$name]} == *"lies outside"* ]]; then
        grep -qx "corvana-cli: $name.cue was not used; --allow-outside takes the files outside its folder" err.txt \
            || fail "verify of $name.cue did not say how to go on: '$(cat err.txt)'"
    fi
done

# --allow-outside lets a file outside the folder through: the copy still goes into --out.
expect 0 "$cli" batch --force --allow-outside --out out album/parent.cue
grep -qx "line 6: written $work/out/beside.wav" out.txt || fail "--allow-outside said '$(cat out.txt)'"
expect 0 "$cli" verify --allow-outside --expect album/parent.cue out/01.wav out/beside.wav
expect 0 "$cli" batch --all-or-nothing --force --allow-outside --out out album/link.cue
expect 0 "$cli" verify --allow-outside --expect album/link.cue out/01.wav out/leads-out.wav

# Rows whose names cannot be used fail with their line and reason; the others are written.
sheet folders.cue "01.wav" "sub/" "sub/.."
expectRefused "a FILE that names a folder, all or nothing" 1 "$cli" batch --all-or-nothing --force --out out album/folders.cue
grep -qxF 'line 6: failed: FILE "sub/" cannot name a copy: its name is empty' out.txt || fail "sub/: '$(cat out.txt)'"
grep -qxF 'line 10: failed: FILE "sub/.." cannot name a copy: its name is "..", which names a folder' out.txt \
    || fail "sub/..: '$(cat out.txt)'"
grep -qx "line 2: not written: another row failed" out.txt || fail "01.wav: '$(cat out.txt)'"

# A manifest's destination must end in .wav; a "~" in it is a folder of the manifest's folder.
mkdir -p "album/~"
{
    echo 'source,isrc,destination'
    echo '01.wav,GBABC2400001,~/.ssh/authorized_keys'
    echo '"sub/~t2.wav",GBABC2400002,out/a.wav.txt'
} > album/keys.csv
expectRefused "keys.csv" 1 "$cli" batch --force album/keys.csv
grep -qxF "line 2: failed: the destination ~/.ssh/authorized_keys does not end in .wav" out.txt || fail "keys.csv: '$(cat out.txt)'"
grep -qxF "line 3: failed: the destination out/a.wav.txt does not end in .wav" out.txt || fail "keys.csv: '$(cat out.txt)'"
tail -n 1 out.txt | grep -qx "0 written, 2 failed" || fail "keys.csv: '$(cat out.txt)'"

printf 'source,isrc,destination\n01.wav,GBABC2400001,~/01.wav\n' > album/tilde.csv
expect 0 "$cli" batch album/tilde.csv
[ -f "album/~/01.wav" ] || fail "the copy for ~/01.wav is not in the manifest's folder: $(cat out.txt)"
[ -z "$(ls -A "$HOME")" ] || fail "a manifest wrote into HOME: $(ls -A "$HOME")"

echo "corvana-cli with hostile names: passed"
