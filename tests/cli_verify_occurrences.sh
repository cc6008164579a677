#!/usr/bin/env bash
# corvana-cli verify of a copy that set wrote, changed afterwards so that it holds two of something:
# a table of mutated copies. verify must fail each, naming the chunk or frame and its byte offset,
# and Debian's readers show why: on each mutated copy one of them (ffprobe, mediainfo, exiftool,
# mutagen) reads another code or other audio than on the copy as saved. A missing pad byte stays a
# warning. show and the save read every mutated copy as before: show the same codes, and a copy
# saved from it holds the saved copy's audio.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"
for reader in ffprobe ffmpeg mediainfo exiftool mutagen-inspect; do
    command -v "$reader" > /dev/null || { echo "$reader is not installed: skipped"; exit 77; }
done

python3 - <<'PY'
import struct
body = b'fmt ' + struct.pack('<IHHIIHH', 16, 1, 2, 44100, 176400, 4, 16)
body += b'data' + struct.pack('<I', 4000) + bytes((i * 7 + 11) & 0xff for i in range(4000))
open('source.wav', 'wb').write(b'RIFF' + struct.pack('<I', 4 + len(body)) + b'WAVE' + body)
PY
expect 0 "$cli" set GBABC2400001 source.wav copy.wav
expect 0 "$cli" verify copy.wav

# mutate.py writes NAME.wav for each mutation of copy.wav and prints "NAME OFFSET", the offset of
# the chunk, entry or tag that verify is to name.
cat > mutate.py <<'PY'
import struct
other = 'GBXYZ2400009'

def chunk(id, data, pad=True):
    return id + struct.pack('<I', len(data)) + data + (b'\0' if pad and len(data) % 2 else b'')

def info(*codes):
    return chunk(b'LIST', b'INFO' + b''.join(chunk(b'ISRC', code.encode() + b'\0') for code in codes))

def id3(*texts):
    frames = b''.join(b'TSRC' + struct.pack('>I', len(text) + 1) + b'\0\0\3' + text.encode() for text in texts)
    size = bytes((len(frames) >> shift) & 0x7f for shift in (21, 14, 7, 0))
    return b'ID3\4\0\0' + size + frames

def axml(code):
    return chunk(b'axml', b'<ebucore:ebuCoreMain xmlns:dc="http://purl.org/dc/elements/1.1/" '
                 b'xmlns:ebucore="urn:ebu:metadata-schema:ebuCore_2012"><ebucore:coreMetadata>'
                 b'<ebucore:identifier formatLabel="ISRC"><dc:identifier>ISRC:' + code.encode() +
                 b'</dc:identifier></ebucore:identifier></ebucore:coreMetadata></ebucore:ebuCoreMain>')

copy = open('copy.wav', 'rb').read()

def find(id):
    at = 12
    while copy[at:at + 4] != id:
        at += 8 + (struct.unpack('<I', copy[at + 4:at + 8])[0] + 1) // 2 * 2
    return at, 8 + (struct.unpack('<I', copy[at + 4:at + 8])[0] + 1) // 2 * 2

def sized(data):
    return data[:4] + struct.pack('<I', len(data) - 8) + data[8:]

def insert(at, data):
    return sized(copy[:at] + data + copy[at:])

def replace(id, data):
    at, size = find(id)
    return sized(copy[:at] + data + copy[at + size:])

fmt, data, tag, tags = find(b'fmt ')[0], find(b'data')[0], find(b'ID3 ')[0], find(b'LIST')[0]
end = len(copy)
silence = chunk(b'data', bytes(40000))
cut = chunk(b'LIST', b'INFO' + chunk(b'ISRC', other.encode() + b'\0') + chunk(b'ICMT', bytes(40)))
mutations = {
    'info-list-twice': (insert(end, info(other)), end),
    'id3-chunk-twice': (insert(end, chunk(b'id3 ', id3(other))), end),
    'tsrc-twice': (replace(b'ID3 ', chunk(b'ID3 ', id3('GBABC2400001', other))), tag),
    'tsrc-two-values': (replace(b'ID3 ', chunk(b'ID3 ', id3('GBABC2400001\0' + other))), tag),
    'fmt-before': (insert(fmt, chunk(b'fmt ', struct.pack('<HHIIHH', 1, 1, 8000, 8000, 1, 8))), fmt + 24),
    'silence-before': (insert(data, silence), data + len(silence)),
    'axml-before': (insert(find(b'axml')[0], axml(other)), find(b'axml')[0] + len(axml(other))),
    'isrc-twice': (replace(b'LIST', info(other, 'GBABC2400001')), tags + 12 + 22),
    'beyond-riff': (copy + info(other), end),
    'cut-short': (sized(copy + cut)[:end + len(cut) - 20], end),
    'no-pad': (sized(copy[:tag + 8 + 1057] + copy[tag + 8 + 1058:]), 0),
}
assert copy[tag + 4:tag + 8] == struct.pack('<I', 1057) and copy[tag + 8 + 1057] == 0, 'the ID3 chunk is no longer odd'
for name, (data, offset) in mutations.items():
    open(name + '.wav', 'wb').write(data)
    print(name, offset)
PY
python3 mutate.py > offsets.txt
offset() { awk -v name="$1" '$1 == name { print $2 }' offsets.txt; }

# readers FILE : one line per reader and kind, what it reads of the file's code and of its audio.
readers()
{
    echo "ffprobe code: $(ffprobe -v error -show_entries format_tags=ISRC -of csv=p=0 "$1")"
    echo "ffprobe audio: $(ffprobe -v error -show_entries stream=sample_rate,channels,bits_per_sample -of csv=p=0 "$1")" \
         "$(ffmpeg -v error -i "$1" -map 0:a -f md5 -)"
    echo "mediainfo code: $(mediainfo --Inform='General;%ISRC%' "$1")"
    echo "mediainfo audio: $(mediainfo --Inform='Audio;%SamplingRate% %Channel(s)% %BitDepth% %Duration% ' "$1")"
    echo "exiftool code: $(exiftool -a -s3 -Source "$1" | tr '\n' ' ')" \
         "$( (exiftool -a -u -b -Unknown_axml "$1" | grep -ao 'ISRC:[A-Z0-9]*' || true) | tr '\n' ' ')"
    echo "exiftool audio: $(exiftool -a -s3 -NumChannels -SampleRate -BitsPerSample "$1" | tr '\n' ' ')"
    echo "mutagen code: $(mutagen-inspect "$1" | grep '^TSRC=' | tr '\n' ' ')"
}
readers copy.wav > honest.txt
grep -qx "ffprobe code: GBABC2400001" honest.txt && grep -qx "mutagen code: TSRC=GBABC2400001 " honest.txt \
    || fail "the readers of the saved copy: $(cat honest.txt)"

showCopy="$("$cli" show --json copy.wav)"

# Each row: the mutation, the reason verify gives for it (@ the offset mutate.py printed; none for
# a copy that passes), the reader that reads another code or other audio than on the saved copy,
# and what show lists for it that it does not for the saved copy.
cutWarning='The \"LIST\" chunk at the end of the file is cut short; a copy leaves it out.'
rows=(
    'info-list-twice|a second LIST INFO chunk at byte @|ffprobe code|'
    'id3-chunk-twice|a second ID3 chunk ("id3 ") at byte @|mediainfo code|'
    'tsrc-twice|2 ID3 TSRC frames ("GBABC2400001", "GBXYZ2400009") in the "ID3 " chunk at byte @|mutagen code|'
    'tsrc-two-values|an ID3 TSRC frame of 2 values ("GBABC2400001", "GBXYZ2400009") in the "ID3 " chunk at byte @|mutagen code|"id3_tsrc": "GBABC2400001 GBXYZ2400009"'
    'fmt-before|a second "fmt " chunk at byte @|ffprobe audio|'
    'silence-before|a second "data" chunk at byte @|mediainfo audio|'
    'axml-before|a second "axml" chunk at byte @|exiftool code|'
    'isrc-twice|a second INFO ISRC at byte @|exiftool code|'
    'beyond-riff|a "LIST" chunk beyond the RIFF size at byte @|ffprobe code|'
    'cut-short|the "LIST" chunk at byte @ is cut short: it claims 74 bytes, the file holds 54|ffprobe code|"warnings": ["'"$cutWarning"'"]'
    'no-pad|||"warnings": ["The \"ID3 \" chunk has an odd size and no pad byte after it."]'
)
printf 'source,isrc,destination\ncopy.wav,GBABC2400002,saved.wav\n' > saved.csv

for row in "${rows[@]}"; do
    IFS='|' read -r name reason reader shown <<< "$row"
    reason="${reason//@/$(offset "$name")}"

    if [ -n "$reason" ]; then
        expect 1 "$cli" verify "$name.wav"
        grep -q "^FAIL $name.wav: " out.txt && grep -qF -- "$reason" out.txt || fail "$name: verify said '$(cat out.txt)'"
        readers "$name.wav" > read.txt
        grep -vxF -f honest.txt read.txt | grep -q "^$reader: " \
            || fail "$name: $reader reads as on the saved copy: $(cat read.txt)"
    else
        expect 0 "$cli" verify "$name.wav"
        grep -qx "OK GBABC2400001 $name.wav" out.txt && grep -q "^corvana-cli: warning: $name.wav: " err.txt \
            || fail "$name: verify said '$(cat out.txt)' '$(cat err.txt)'"
    fi

    # show reads the codes, and the save the audio, as they do from the saved copy.
    expect 0 "$cli" show --json "$name.wav"
    python3 - "$showCopy" "{${shown}}" "$name.wav" <<'PY' || fail "$name: show --json said $(cat out.txt)"
import json, sys
expected = {**json.loads(sys.argv[1]), 'file': sys.argv[3], **json.loads(sys.argv[2])}
assert json.load(open('out.txt')) == expected, expected
PY
    expect 0 "$cli" set --force GBABC2400002 "$name.wav" saved.wav
    expect 0 "$cli" verify --expect saved.csv
done

echo "corvana-cli verify of every occurrence: passed"
