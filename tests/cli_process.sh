#!/usr/bin/env bash
# corvana-cli as a separate process: exit statuses, what goes to stdout and to stderr, no
# display needed, no settings written. Fixtures come from Python, not from our code.
set -euo pipefail
version="$(cat "$(dirname "$0")/../VERSION")"
source "$(dirname "$0")/lib/cli-session.sh"

python3 - <<'PY'
import struct
def chunk(name, data):
    return name + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')
xml = (b'<ebucore:ebuCoreMain xmlns:dc="http://purl.org/dc/elements/1.1/" '
       b'xmlns:ebucore="urn:ebu:metadata-schema:ebuCore_2012"><ebucore:coreMetadata><ebucore:identifier>'
       b'<dc:identifier>ISRC:GBABC2400001</dc:identifier></ebucore:identifier></ebucore:coreMetadata>'
       b'</ebucore:ebuCoreMain>')
body = (b'WAVE' + chunk(b'fmt ', struct.pack('<HHIIHH', 1, 2, 44100, 176400, 4, 16))
        + chunk(b'axml', xml) + chunk(b'data', bytes(4000)))
open('coded.wav', 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)
open('notwav.wav', 'wb').write(b'hello')
PY

expect 0 "$cli" --version
[ "$(cat out.txt)" = "corvana-cli $version" ] || fail "--version printed '$(cat out.txt)'"

expect 0 "$cli" --help
grep -q "corvana-cli show \[--json\] FILE..." out.txt || fail "--help lacks the show synopsis"
[ ! -s err.txt ] || fail "--help wrote to stderr"

expect 2 "$cli"
[ ! -s out.txt ] || fail "a usage error wrote to stdout"
grep -q "^Usage:" err.txt || fail "a usage error does not show the usage"
expect 2 "$cli" show
expect 2 "$cli" set GBABC2400001 coded.wav
expect 2 "$cli" batch --json album.csv

expect 0 "$cli" show coded.wav
[ "$(cat out.txt)" = "$(printf 'coded.wav\tGBABC2400001')" ] || fail "show printed '$(cat out.txt)'"

expect 1 "$cli" show notwav.wav coded.wav missing.wav
[ "$(cat out.txt)" = "$(printf 'coded.wav\tGBABC2400001')" ] || fail "show with bad files printed '$(cat out.txt)'"
[ "$(cat err.txt)" = "$(printf 'Error opening file: notwav.wav.\nError opening file: missing.wav.')" ] \
    || fail "show with bad files said '$(cat err.txt)'"

# The system's reason inside our sentence: one line, ending in one full stop (Windows' texts bring a
# full stop and a line break of their own).
expect 1 "$cli" set GBABC2400002 coded.wav no-folder/copy.wav
[ "$(wc -l < err.txt)" = 1 ] && grep -Eqx 'Cannot create the file .*copy_temp\.wav: [^.]*[^.[:space:]]\.' err.txt \
    || fail "a missing folder was reported as '$(cat -A err.txt)'"

expect 0 "$cli" show --json coded.wav
python3 -c 'import json,sys; d=json.loads(open("out.txt").read()); sys.exit(d != {"file": "coded.wav", "isrc": "GBABC2400001", "info_isrc": "", "id3_tsrc": "", "coding_history": "", "warnings": []})' \
    || fail "show --json printed '$(cat out.txt)'"

[ -z "$(ls -A "$HOME")" ] || fail "corvana-cli wrote into HOME: $(ls -A "$HOME")"
echo "corvana-cli process: passed"
