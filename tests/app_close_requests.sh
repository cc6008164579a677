#!/usr/bin/env bash
# The real application and requests to close it: the main window's close button does nothing while
# one of the application's modal windows is up (the open dialog, an "Error!" box) and runs the quit
# sequence again once it is gone. The system ending the application (SIGTERM, as a log-off or a
# shut-down sends it) during "Please wait..." stops the save: no temporary file, the destination as
# it was, and the process ends by itself without waiting for the About window.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"

work="$appHome/work"
mkdir -p "$work"
printf 'RIFF\020\000\000\000WAVEjunk' > "$work/notes.wav"
# Several gigabytes that cost no disk space, so that the copy lasts long enough to be ended.
writeTestWav "$work/long.wav" 17000 16 silent
writeTestWav "$work/coded.wav" 1

# expectCloseIgnored ID WINDOW : presses the main window's close button; the window WINDOW stays,
# and neither does the main window go nor the About window come.
expectCloseIgnored()
{
    wmctrl -i -c "$1"
    sleep 1.5
    xdotool search --onlyvisible --name '^Quorvex Corvana$' > /dev/null 2>&1 && fail "the About window came while \"$2\" was up"
    xdotool search --onlyvisible --name "^$2\$" > /dev/null 2>&1 || fail "\"$2\" went with the close request"
    xdotool search --onlyvisible --name '^Corvana$' > /dev/null 2>&1 || fail "the main window went while \"$2\" was up"
    kill -0 "$appPid" || fail "the application ended while \"$2\" was up"
}

writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=1
startApp
main="$(waitForWindowOfSize Corvana 300x200)"

clickUntilWindow "$main" 75 166 "Open a wav file..."
waitForWindowOfSize "Open a wav file..." 600x500 > /dev/null
expectCloseIgnored "$main" "Open a wav file..."
chooseFile "Open a wav file..." "$work/notes.wav" "Error!"
expectCloseIgnored "$main" "Error!"
clickOkUntilGone "Error!"

# Nothing is left of the ignored requests: the next one quits as always.
closeUntilWindow "$main" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"

# SIGTERM during "Please wait...", over an existing destination.
before="$(sha256sum < "$work/coded.wav")"
startApp
main="$(waitForWindowOfSize Corvana 300x200)"
clickUntilWindow "$main" 75 166 "Open a wav file..."
chooseFile "Open a wav file..." "$work/long.wav"
waitForFocus Corvana
xdotool mousemove --window "$main" 150 122 click 1   # the ISRC field
xdotool type --delay 10 "gb-abc-24-00001"
clickUntilWindow "$main" 225 166 "Save wav file to..."
waitForSelectedFile "Save wav file to..."
dialog="$(waitForWindowOfSize "Save wav file to..." 600x500)"
xdotool mousemove --window "$dialog" 323 437 click 1   # the name field
waitForFocus "Save wav file to..."
xdotool key ctrl+a
xdotool type --delay 10 "$work/coded.wav"
xdotool mousemove --window "$dialog" 544 475 click 1   # "Save"
waitForWindow "File already exists" > /dev/null
keyUntilGone "File already exists" Return              # "Overwrite"
waitForWindowOfSize "Please wait..." 350x193 > /dev/null
waitForFile "$work/coded_temp.wav"

kill -TERM "$appPid"
waitForAppExit 15 || fail "the application ended with status $? after SIGTERM"
[ ! -e "$work/coded_temp.wav" ] || fail "SIGTERM during the save left its temporary file"
[ "$(sha256sum < "$work/coded.wav")" = "$before" ] || fail "SIGTERM during the save changed the destination"
echo "close requests: passed"
