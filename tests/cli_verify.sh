#!/usr/bin/env bash
# corvana-cli verify as a separate process, on copies that batch wrote and on copies damaged after
# it: the code in each of the three places, the same code twice, a manifest's codes and sources
# (audio changed by one sample, against the 32-bit integer source that the save writes as float),
# files and rows that have no counterpart, RF64, the exit statuses, the count and the JSON.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"

# wavs.py: tagged(NAME, CODES, ...) writes a WAV file with the codes (axml, INFO, ID3; None leaves one
# out) before or after its audio; retag(FILE, PLACE, OLD, NEW) changes bytes in one place of a copy.
cat > wavs.py <<'PY'
import struct

def chunk(id, data, pad=True):
    return id + struct.pack('<I', len(data)) + data + (b'\0' if pad and len(data) % 2 else b'')

def fmt(channels, bits, tag=1, rate=44100):
    block = channels * bits // 8
    return chunk(b'fmt ', struct.pack('<HHIIHH', tag, channels, rate, rate * block, block, bits))

def audio(size, seed):
    return bytes((i * seed + 11) & 0xff for i in range(size))

def tags(axml, info, id3):
    out = b''
    if axml:
        out += chunk(b'axml', b'<ebucore:ebuCoreMain xmlns:dc="http://purl.org/dc/elements/1.1/" '
                     b'xmlns:ebucore="urn:ebu:metadata-schema:ebuCore_2012"><ebucore:coreMetadata>'
                     b'<ebucore:identifier formatLabel="ISRC"><dc:identifier>ISRC:' + axml.encode() +
                     b'</dc:identifier></ebucore:identifier></ebucore:coreMetadata></ebucore:ebuCoreMain>')
    if info:
        out += chunk(b'LIST', b'INFO' + chunk(b'ISRC', info.encode() + b'\0'))
    if id3:
        frame = b'TSRC' + struct.pack('>I', len(id3) + 1) + b'\0\0' + b'\3' + id3.encode()
        out += chunk(b'ID3 ', b'ID3\4\0\0' + bytes([0, 0, len(frame) >> 7, len(frame) & 0x7f]) + frame)
    return out

def plain(name, channels, bits, size, seed):
    open(name, 'wb').write(riff(fmt(channels, bits) + chunk(b'data', audio(size, seed))))

def riff(body):
    return b'RIFF' + struct.pack('<I', len(body) + 4) + b'WAVE' + body

def rf64(name, codes, size, seed):
    # The tags after the audio, as the save writes an RF64 copy: only the ds64's data size leads to them.
    body = fmt(2, 16) + b'data\xff\xff\xff\xff' + audio(size, seed) + tags(*codes)
    ds64 = chunk(b'ds64', struct.pack('<QQQI', 4 + 36 + len(body), size, size // 4, 0))
    open(name, 'wb').write(b'RF64\xff\xff\xff\xffWAVE' + ds64 + body)

def find(data, id):
    at = 12
    while data[at:at + 4] != id:
        at += 8 + (struct.unpack('<I', data[at + 4:at + 8])[0] + 1) // 2 * 2
    return at, struct.unpack('<I', data[at + 4:at + 8])[0]

def retag(name, id, old, new):
    data = bytearray(open(name, 'rb').read())
    at, size = find(data, id)
    part = data[at:at + 8 + size]
    assert old in part, (name, id, old)
    data[at:at + 8 + size] = part.replace(old, new)
    open(name, 'wb').write(data)
PY
export PYTHONPATH="$work"

mkdir masters delivery
python3 - <<'PY'
import wavs
wavs.plain('masters/01 Intro.wav', 2, 16, 4000, 7)
wavs.plain('masters/02 Song.wav', 2, 16, 8000, 9)
wavs.plain('masters/03 Wide.wav', 2, 32, 8000, 13)    # 32-bit integer: the copy is float
wavs.rf64('masters/04 Long.wav', (None, None, None), 4000, 5)
PY
{
    echo 'source,isrc,destination'
    for n in 1 2 3 4; do
        name="$(cd masters && ls "0$n "*)"
        printf '"%s",GB-ABC-24-0000%d,"../delivery/%s"\n' "$name" "$n" "$name"
    done
} > masters/album.csv
expect 0 "$cli" batch masters/album.csv
python3 - <<'PY' || fail "the copy of the 32-bit integer source is not float"
import struct, wavs
data = open('delivery/03 Wide.wav', 'rb').read()
at, size = wavs.find(data, b'fmt ')
tag = struct.unpack('<H', data[at + 8:at + 10])[0]
# WAVE_FORMAT_EXTENSIBLE keeps the format in its SubFormat.
assert (tag if tag != 0xfffe else struct.unpack('<H', data[at + 32:at + 34])[0]) == 3
PY

# The whole delivery: the manifest's destinations, one OK line each and the count.
expect 0 "$cli" verify --expect masters/album.csv
for n in 1 2 3 4; do
    grep -q "^OK GBABC240000$n .*delivery.0$n [A-Za-z]*\.wav\$" out.txt || fail "verify of the delivery said '$(cat out.txt)'"
done
tail -n 1 out.txt | grep -qx "4 ok, 0 failed" || fail "the count is '$(tail -n 1 out.txt)'"
[ ! -s err.txt ] || fail "verify of a sound delivery warned '$(cat err.txt)'"

# The files as given, named as given; an RF64 file passes on its own, and against it as a source.
python3 -c 'import wavs; wavs.rf64("rf64.wav", ("GBABC2400010",) * 3, 400, 3)'
expect 0 "$cli" verify delivery/*.wav rf64.wav
grep -qx "OK GBABC2400010 rf64.wav" out.txt || fail "the RF64 file: '$(cat out.txt)'"
grep -qx "OK GBABC2400003 delivery/03 Wide.wav" out.txt || fail "named as given: '$(cat out.txt)'"

# The JSON, read with python's json: one object per file, each place's code.
expect 1 "$cli" verify --json --expect masters/album.csv rf64.wav "delivery/01 Intro.wav"
python3 - <<'PY' || fail "the JSON: $(cat out.txt)"
import json
lines = [json.loads(line) for line in open('out.txt', encoding='utf-8')]
assert [l['file'] for l in lines[:2]] == ['rf64.wav', 'delivery/01 Intro.wav'], lines
rf64, intro = lines[0], lines[1]
assert intro == {**intro, 'ok': True, 'code': 'GBABC2400001', 'axml': 'GBABC2400001', 'info_isrc': 'GBABC2400001',
                 'id3_tsrc': 'GBABC2400001', 'framing': 'RIFF', 'expected_code': 'GBABC2400001',
                 'failures': [], 'warnings': []}, intro
assert intro['source'].endswith('01 Intro.wav'), intro
assert rf64['framing'] == 'RF64' and not rf64['ok'] and rf64['failures'] == ['not in the manifest'], rf64
assert [l['failures'] for l in lines[2:]] == [[f'not among the files given; line {n} of the manifest names it'] for n in (3, 4, 5)], lines
PY

# Damage done to a copy after the save, and what verify says of it: a table of cases. Each case
# changes a fresh delivery, runs verify (with the manifest where the case names one) and expects
# status 1, the count, and the reason on the damaged file's line.
declare -A damage=(
    [missing]='wavs.retag("delivery/02 Song.wav", b"LIST", b"ISRC", b"ISRX")'
    [differs]='wavs.retag("delivery/02 Song.wav", b"ID3 ", b"GBABC2400002", b"GBABC2400009")'
    [invalid]='wavs.retag("delivery/02 Song.wav", b"LIST", b"GBABC2400002", b"GBABC24000X2")'
    [onlyinfo]='open("delivery/02 Song.wav", "wb").write(wavs.riff(wavs.fmt(2, 16) + wavs.chunk(b"data", wavs.audio(8000, 9)) + wavs.tags(None, "GBABC2400002", None)))'
    [twice]='import shutil; shutil.copy("delivery/01 Intro.wav", "delivery/02 Song.wav")'
    [expected]='pass'
    [sample]='d = bytearray(open("delivery/02 Song.wav", "rb").read()); at, size = wavs.find(d, b"data"); d[at + 8 + 4001] ^= 1; open("delivery/02 Song.wav", "wb").write(d)'
    [floatvalue]='d = bytearray(open("delivery/03 Wide.wav", "rb").read()); at, size = wavs.find(d, b"data"); d[at + 8 + 800] ^= 1; open("delivery/03 Wide.wav", "wb").write(d)'
    [extra]='import shutil; shutil.copy("rf64.wav", "delivery/05 Bonus.wav")'
    [gone]='import os; os.remove("delivery/02 Song.wav")'
)
declare -A manifest=(
    [expected]='masters/other.csv' [sample]='masters/album.csv' [floatvalue]='masters/album.csv'
    [extra]='masters/album.csv' [gone]='masters/album.csv'
)
declare -A reason=(
    [missing]='^FAIL delivery/02 Song.wav: no code in INFO ISRC$'
    [differs]='^FAIL delivery/02 Song.wav: ID3 TSRC holds GBABC2400009, axml GBABC2400002$'
    [invalid]='^FAIL delivery/02 Song.wav: invalid code in INFO ISRC: "GBABC24000X2"$'
    [onlyinfo]='^FAIL delivery/02 Song.wav: code only in INFO ISRC$'
    [twice]='^FAIL delivery/02 Song.wav: the code GBABC2400001 is carried by .*delivery.01 Intro.wav too$'
    [expected]='^FAIL delivery/02 Song.wav: carries GBABC2400002, line 3 of the manifest gives GBABC2400009$'
    [sample]='^FAIL delivery/02 Song.wav: its audio differs from the source.s at frame 1000$'
    [floatvalue]='^FAIL delivery/03 Wide.wav: its audio differs from the source.s at frame 100$'
    [extra]='^FAIL delivery/05 Bonus.wav: not in the manifest$'
    [gone]='^FAIL .*delivery.02 Song.wav: missing; line 3 of the manifest names it$'
)
declare -A count=([twice]='2 ok, 2 failed' [extra]='4 ok, 1 failed')
sed 's/GB-ABC-24-00002/GBABC2400009/' masters/album.csv > masters/other.csv
cp -r delivery sound
for name in "${!damage[@]}"; do
    rm -rf delivery && cp -r sound delivery
    python3 -c "import wavs; ${damage[$name]}"
    expect 1 "$cli" verify ${manifest[$name]:+--expect "${manifest[$name]}"} delivery/*.wav
    grep -qE -- "${reason[$name]}" out.txt || fail "$name: verify said '$(cat out.txt)'"
    tail -n 1 out.txt | grep -qx "${count[$name]:-3 ok, 1 failed}" || fail "$name: the count is '$(tail -n 1 out.txt)'"
done
rm -rf delivery && mv sound delivery

# A CUE sheet's copies, given as files: each track finds the file of its own name.
{
    for n in 1 2 3; do
        printf 'FILE "%s" WAVE\n  TRACK %02d AUDIO\n    ISRC GBABC240000%d\n    INDEX 01 00:00:00\n' "$(cd masters && ls "0$n "*)" "$n" "$n"
    done
} > masters/album.cue
expect 1 "$cli" verify --expect masters/album.cue delivery/0[123]*.wav delivery/04*.wav
grep -qx "FAIL delivery/04 Long.wav: not in the manifest" out.txt || fail "a CUE sheet: '$(cat out.txt)'"
tail -n 1 out.txt | grep -qx "3 ok, 1 failed" || fail "a CUE sheet: '$(cat out.txt)'"

# Damage that show lists as warnings. A missing pad byte is a warning on stderr, not a failure: the
# tags lie after it, where only the walk that tolerates it finds them. A cut-short last chunk fails,
# named with its offset: other readers read what is left of it (cli_verify_occurrences).
python3 - <<'PY'
import wavs
no_pad = wavs.fmt(1, 8) + wavs.chunk(b'data', wavs.audio(301, 3), pad=False) + wavs.tags(*(('GBABC2400011',) * 3))
open('no-pad.wav', 'wb').write(wavs.riff(no_pad))
cut = wavs.fmt(2, 16) + wavs.tags(*(('GBABC2400012',) * 3)) + wavs.chunk(b'data', wavs.audio(400, 3)) + wavs.chunk(b'LIST', b'adtl' + bytes(60))
open('cut-short.wav', 'wb').write(wavs.riff(cut)[:-20])
PY
expect 1 "$cli" verify no-pad.wav cut-short.wav
grep -qx "OK GBABC2400011 no-pad.wav" out.txt \
    && grep -qx 'FAIL cut-short.wav: the "LIST" chunk at byte 822 is cut short: it claims 64 bytes, the file holds 44' out.txt \
    || fail "files read through damage: '$(cat out.txt)'"
[ "$(cat err.txt)" = 'corvana-cli: warning: no-pad.wav: The "data" chunk has an odd size and no pad byte after it.' ] \
    || fail "the warnings: '$(cat err.txt)'"
expect 0 "$cli" verify --json no-pad.wav
python3 -c 'import json; l = json.load(open("out.txt")); assert l["ok"] and l["failures"] == [] and len(l["warnings"]) == 1, l' \
    || fail "the JSON of a file read through damage: $(cat out.txt)"

# A wrong command line.
for arguments in "verify" "verify --expect masters/album.cue" "verify --json" "verify --expect" "verify --force x.wav"; do
    expect 2 "$cli" $arguments
    grep -q "^Usage:" err.txt || fail "'$arguments' said '$(cat err.txt)'"
done

echo "corvana-cli verify: passed"
