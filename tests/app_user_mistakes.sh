#!/usr/bin/env bash
# The real application meets what users get wrong: a file that is not a WAV file, a code in the
# wrong format, and a save of a large file cancelled half-way. Each is reported, and nothing is
# written.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"

work="$appHome/work"
mkdir -p "$work"
printf 'RIFF\020\000\000\000WAVEjunk' > "$work/notes.wav"
head -c 4096 /dev/urandom >> "$work/notes.wav"

# Several gigabytes that cost no disk space, so that the copy lasts long enough to be cancelled.
writeTestWav "$work/long.wav" 17000 16 silent

# redPixelsOfCodeField ID : how many pixels of the code field's area (120 x 24 at 90, 110) are red.
redPixelsOfCodeField()
{
    countPixels "$1" 120x24+90+110 "r > 200 and g < 60 and b < 60"
}

writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=1
startApp
main="$(waitForWindowOfSize Corvana 300x200)"

# Not a WAV file: an error box, and the open button still works afterwards.
clickUntilWindow "$main" 75 166 "Open a wav file..."
chooseFile "Open a wav file..." "$work/notes.wav"
waitForWindow "Error!" > /dev/null
clickOkUntilGone "Error!"

clickUntilWindow "$main" 75 166 "Open a wav file..."
chooseFile "Open a wav file..." "$work/long.wav"
sleep 0.5

# A code in the wrong format: the field's frame turns red and Save does nothing.
xdotool mousemove --window "$main" 150 122 click 1
xdotool type --delay 10 "DE-A12"
sleep 0.3
[ "$(redPixelsOfCodeField "$main")" -ge 200 ] || fail "no red frame around an invalid code"
xdotool mousemove --window "$main" 225 166 click 1
sleep 1
xdotool search --onlyvisible --name '^Save wav file to...$' > /dev/null 2>&1 && fail "Save was enabled for an invalid code"

# Completed, the code is valid: the frame is no longer red.
xdotool type --delay 10 -- "-24-00001"
sleep 0.3
[ "$(redPixelsOfCodeField "$main")" -lt 20 ] || fail "the red frame stayed for a valid code"

# Cancel during the copy: "User abort!", no copy, no temporary file.
clickUntilWindow "$main" 225 166 "Save wav file to..."
waitForSelectedFile "Save wav file to..."
chooseFile "Save wav file to..." "$work/coded.wav"
waitForWindowOfSize "Please wait..." 350x193 > /dev/null
onWindow "Please wait..." xdotool mousemove --window %id 175 168 click 1   # Cancel
waitForWindow "Error!" > /dev/null
clickOkUntilGone "Error!"

[ ! -e "$work/coded.wav" ] || fail "a cancelled save left a copy"
[ ! -e "$work/coded_temp.wav" ] || fail "a cancelled save left its temporary file"
xdotool search --onlyvisible --name '^Corvana$' > /dev/null || fail "the main window is gone after the cancelled save"

closeUntilWindow "$main" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"
echo "user mistakes: passed"
