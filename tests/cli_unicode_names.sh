#!/usr/bin/env bash
# File names beyond ASCII (Latin-1, CJK, an emoji outside the Basic Multilingual Plane) and with
# spaces, through set, batch and show as separate processes: the copy gets the exact name, keeps
# the source's INFO and ID3 tags, and the names come back unchanged on stdout and stderr. (On
# Windows a name handed over in the ANSI code page lost the INFO tags of "Täke 1.wav" silently.)
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"

names=("Täke 1.wav" "東京 テイク.wav" "🎵 Song ü.wav")

python3 - "${names[@]}" <<'PY'
import struct, sys

def chunk(id, data):
    return id + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')

def info(**entries):
    return chunk(b'LIST', b'INFO' + b''.join(chunk(k.encode(), v + b'\0') for k, v in entries.items()))

def id3(title):
    frame = b'TIT2' + struct.pack('>I', len(title) + 1) + b'\0\0' + b'\3' + title
    return chunk(b'ID3 ', b'ID3\x04\0\0' + struct.pack('>I', len(frame)) + frame)

for number, name in enumerate(sys.argv[1:], 1):
    body = (b'WAVE' + chunk(b'fmt ', struct.pack('<HHIIHH', 1, 2, 44100, 176400, 4, 16))
            + chunk(b'data', bytes((i * 7 + number) & 0xff for i in range(4000)))
            + info(INAM=b'Name %d' % number, IART=b'Artist %d' % number) + id3(b'Title %d' % number))
    open(name, 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
PY

# checkCopy COPY NUMBER CODE: the copy carries the code in all three places and the source's tags.
checkCopy()
{
    local copy="$1" number="$2" code="$3"
    [ -f "$copy" ] || fail "no file named '$copy': $(ls -R)"
    ffprobe -v error -show_entries format_tags=ISRC,title,artist -of default=nw=1 "$copy" > readers.txt
    for line in "TAG:ISRC=$code" "TAG:title=Name $number" "TAG:artist=Artist $number"; do
        grep -qx "$line" readers.txt || fail "ffprobe lacks '$line' in '$copy': $(cat readers.txt)"
    done
    mutagen-inspect "$copy" > readers.txt
    for line in "TSRC=$code" "TIT2=Title $number"; do
        grep -qx "$line" readers.txt || fail "mutagen lacks '$line' in '$copy': $(cat readers.txt)"
    done
    exiftool -u -b -Unknown_axml "$copy" | grep -q "<dc:identifier>ISRC:$code</dc:identifier>" \
        || fail "exiftool does not see the axml code in '$copy'"
}

mkdir set batch
for i in "${!names[@]}"; do
    number=$((i + 1))
    code="GBABC240000$number"
    "$cli" set "$code" "${names[$i]}" "set/${names[$i]}" > out.txt 2> err.all || fail "set '${names[$i]}' ended with $?: $(cat err.all)"
    cleanStderr err.all err.txt
    [ ! -s err.txt ] || fail "set '${names[$i]}' said '$(cat err.txt)'"
    checkCopy "set/${names[$i]}" "$number" "$code"

    "$cli" show "set/${names[$i]}" > out.txt 2> err.all || fail "show '${names[$i]}' ended with $?"
    [ "$(cat out.txt)" = "$(printf 'set/%s\t%s' "${names[$i]}" "$code")" ] || fail "show printed '$(cat out.txt)'"
done

{
    echo "source,isrc,destination"
    for i in "${!names[@]}"; do
        echo "\"${names[$i]}\",GBABC240001$((i + 1)),\"batch/${names[$i]}\""
    done
} > "album ä.csv"
"$cli" batch "album ä.csv" > out.txt 2> err.all || fail "batch ended with $?: $(cat err.all)"
tail -n 1 out.txt | grep -qx "3 written, 0 failed" || fail "batch said '$(cat out.txt)'"
for i in "${!names[@]}"; do
    checkCopy "batch/${names[$i]}" "$((i + 1))" "GBABC240001$((i + 1))"
done

"$cli" show "Täke 2.wav" > out.txt 2> err.all && fail "show of a missing file succeeded"
cleanStderr err.all err.txt
[ "$(cat err.txt)" = "Error opening file: Täke 2.wav." ] || fail "show of a missing file said '$(cat err.txt)'"

echo "corvana-cli with Unicode file names: passed"
