#!/usr/bin/env bash
# Files that careless writers and cut transfers leave behind, and texts in another encoding than
# UTF-8, through corvana-cli as a separate process: it opens and saves them, says what it read
# through, and the independent readers from Debian read the same texts and audio in the copies
# as in the sources.
set -euo pipefail
source "$(dirname "$0")/lib/cli-session.sh"

python3 - <<'PY'
import struct

def chunk(id, data, pad=True):
    return id + struct.pack('<I', len(data)) + data + (b'\0' if pad and len(data) % 2 else b'')

def riff(*chunks):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body)) + body

def fmt(channels, bits, rate=44100):
    block = channels * bits // 8
    return chunk(b'fmt ', struct.pack('<HHIIHH', 1, channels, rate, rate * block, block, bits))

def bext(description, originator):
    fields = description.ljust(256, b'\0') + originator.ljust(32, b'\0') + bytes(32) + b'2024-01-02' + b'12:34:56'
    return chunk(b'bext', fields + bytes(602 - len(fields)) + b'A=PCM\0')

def info(**entries):
    return chunk(b'LIST', b'INFO' + b''.join(chunk(k.encode(), v + b'\0') for k, v in entries.items()))

def labels(*texts):
    return chunk(b'LIST', b'adtl' + b''.join(chunk(b'labl', struct.pack('<I', i + 1) + t + b'\0') for i, t in enumerate(texts)))

def id3(title):
    frame = b'TIT2' + struct.pack('>I', len(title) + 1) + b'\0\0' + b'\0' + title
    return chunk(b'ID3 ', b'ID3\x03\0\0' + struct.pack('>I', len(frame)) + frame)

audio = lambda n: bytes((i * 37 + 11) & 0xff for i in range(n))

# A writer that forgot the pad byte after its odd-sized data chunk (24-bit mono, 101 frames).
with open('no-pad.wav', 'wb') as f:
    f.write(riff(fmt(1, 24), bext(b'Caf\xe9 Mix', b'Studio \xc4'), chunk(b'data', audio(303), pad=False),
                 info(INAM=b'Take \xe9')))

# A transfer cut off inside the INFO list after the audio.
whole = riff(fmt(2, 16), bext(b'Caf\xe9 Mix', b'Studio \xc4'), labels(b'Intro \xe9', b'Outro'),
             chunk(b'data', audio(4000)), id3(b'Song'), info(INAM=b'Take 2', ICMT=b'x' * 40))
with open('cut-short.wav', 'wb') as f:
    f.write(whole[:-20])
PY

# What show --json says of each file it read through.
declare -A warning=(
    [no-pad]='The "data" chunk has an odd size and no pad byte after it.'
    [cut-short]='The "LIST" chunk at the end of the file is cut short; a copy leaves it out.'
)

for name in no-pad cut-short; do
    "$cli" show --json "$name.wav" > show.txt 2> err.all || fail "show $name.wav ended with $?: $(cat err.all)"
    cleanStderr err.all err.txt
    python3 -c 'import json,sys; sys.exit(json.load(open("show.txt"))["warnings"] != [sys.argv[1]])' "${warning[$name]}" \
        || fail "show --json on $name.wav: $(cat show.txt)"

    "$cli" set GBABC2400001 "$name.wav" "$name-copy.wav" 2> err.all || fail "set $name.wav ended with $?: $(cat err.all)"
    cleanStderr err.all err.txt

    "$cli" show --json "$name-copy.wav" > show.txt 2> err.all
    python3 -c 'import json,sys; sys.exit(json.load(open("show.txt"))["warnings"] != [])' \
        || fail "the copy of $name.wav is not sound: $(cat show.txt)"

    # Every frame, byte for byte, as the readers see them.
    for file in "$name.wav" "$name-copy.wav"; do
        ffmpeg -v error -i "$file" -f s32le -c:a pcm_s32le - | sha256sum > "$file.audio"
        sndfile-info "$file" | grep -E '^(Frames|Channels|Sample Rate) ' > "$file.format" || fail "sndfile-info cannot read $file"
        # The texts the copy carries unchanged, whatever their encoding (exiftool does not read
        # past a missing pad byte, and the cut-short INFO list is left out, so the bext texts alone).
        exiftool -b -Description -Originator "$file" > "$file.texts"
        mediainfo --Inform='General;%Description%|%Producer%' "$file" >> "$file.texts"
    done

    cmp -s "$name.wav.audio" "$name-copy.wav.audio" || fail "the audio of $name-copy.wav differs"
    cmp -s "$name.wav.format" "$name-copy.wav.format" || fail "$name-copy.wav: $(cat "$name-copy.wav.format")"
    cmp -s "$name.wav.texts" "$name-copy.wav.texts" \
        || fail "the texts of $name-copy.wav differ: $(cat -v "$name.wav.texts") / $(cat -v "$name-copy.wav.texts")"
done

# On the raw bytes: the bext texts, the INFO title and the labels keep their Latin-1 bytes.
python3 - <<'PY' || fail "a text of a copy changed its bytes"
import sys
for name, expected in (('no-pad', [b'Caf\xe9 Mix\0', b'Studio \xc4\0', b'Take \xe9\0']),
                       ('cut-short', [b'Caf\xe9 Mix\0', b'Studio \xc4\0', b'Intro \xe9\0', b'TIT2'])):
    copy = open(name + '-copy.wav', 'rb').read()
    for text in expected:
        if text not in copy:
            sys.exit(f'{name}-copy.wav lacks {text!r}')
PY
