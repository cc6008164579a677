#!/usr/bin/env bash
# The real application, as a new user drives it: open a WAV file in the file dialog, type a code,
# save a copy under a new name; the application then quits through the About window, and Debian's
# own readers find the code in all three places of the copy.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"

work="$appHome/work"
mkdir -p "$work"
python3 - "$work/take.wav" <<'PY'
import os, struct, sys
size = 44100 * 4
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * 4, 4, 16))
    f.write(b"data" + struct.pack("<I", size) + os.urandom(size))
PY

# clickUntilWindow ID X Y NAME : clicks until the window NAME shows (a slow start may miss the first click).
clickUntilWindow()
{
    for _ in $(seq 20); do
        xdotool mousemove --window "$1" "$2" "$3" click 1
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "^$4\$" > /dev/null 2>&1 && return 0
            sleep 0.2
        done
    done
    fail "no window \"$4\" after clicking"
}

# chooseFile TITLE PATH : types the path into JUCE's own file dialog and presses its main button.
chooseFile()
{
    local dialog
    dialog="$(waitForWindow "$1")"
    expectWindowSize "$dialog" 600x500
    xdotool mousemove --window "$dialog" 323 437 click 1
    xdotool key ctrl+a
    xdotool type --delay 10 "$2"
    xdotool mousemove --window "$dialog" 544 475 click 1

    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "the dialog \"$1\" stayed open"
}

writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=1
startApp
main="$(waitForWindow Corvana)"

clickUntilWindow "$main" 75 166 "Open a wav file..."       # Open wav file
chooseFile "Open a wav file..." "$work/take.wav"
sleep 0.5
xdotool mousemove --window "$main" 150 122 click 1         # the ISRC field
xdotool type --delay 10 "gb-abc-24-00001"
clickUntilWindow "$main" 225 166 "Save wav file to..."     # Save wav file
chooseFile "Save wav file to..." "$work/coded.wav"

about="$(waitForWindow "Quorvex Corvana")"
clickAboutExit "$about"
waitForAppExit || fail "the application ended with status $?"

[ -f "$work/coded.wav" ] || fail "no copy was saved"
[ ! -e "$work/coded_temp.wav" ] || fail "the temporary file was left behind"

expectOutput()
{
    local expected="$1"; shift
    "$@" 2>&1 | grep -qF -- "$expected" || fail "$* does not print $expected"
}

expectOutput "TAG:ISRC=GBABC2400001" ffprobe -v error -show_entries format_tags=ISRC -of default=nw=1 "$work/coded.wav"
expectOutput "TSRC=GBABC2400001" mutagen-inspect "$work/coded.wav"
expectOutput "<dc:identifier>ISRC:GBABC2400001</dc:identifier>" exiftool -u -b -Unknown_axml "$work/coded.wav"
expectOutput "A=PCM,F=44100,W=16,M=stereo,T=Quorvex Corvana" sndfile-info --broadcast "$work/coded.wav"
cmp -s <(tail -c +45 "$work/take.wav") <(python3 - "$work/coded.wav" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = 12
while data[at:at + 4] != b"data":
    at += 8 + (struct.unpack("<I", data[at + 4:at + 8])[0] + 1) // 2 * 2
size = struct.unpack("<I", data[at + 4:at + 8])[0]
sys.stdout.buffer.write(data[at + 8:at + 8 + size])
PY
) || fail "the copy's audio differs from the source's"
echo "save session: passed"
