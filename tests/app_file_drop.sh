#!/usr/bin/env bash
# The real application and files dropped on its main window from outside, as a file manager drops
# them: a file that is not a WAV file says so as the open dialog's choice would; a WAV file opens,
# with the help bubble of the first opening, and the open button is then off; nothing more is taken
# once a file is open.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"
drop="$(dirname "$0")/lib/xdnd-drop.py"

work="$appHome/work"
mkdir -p "$work"
printf 'RIFF\020\000\000\000WAVEjunk' > "$work/notes.wav"
writeTestWav "$work/take one.wav" 1
writeTestWav "$work/other.wav" 1

# dropOnMain FILE : drops the file on the main window as it is now (JUCE may re-create a window's
# native window just after it appeared, so an id found earlier may be gone).
dropOnMain()
{
    "$drop" "$(waitForWindowOfSize Corvana 300x200)" 150 60 "$1"
}

writeSettings checkupdates=2 lastchecked=1765400000000 bubbleshown=0
startApp
waitForWindowOfSize Corvana 300x200 > /dev/null

# Dropped again until the box shows: a window that has only just appeared may miss the first drop
# (a drop while the box is up is ignored).
repeatUntilWindow "Error!" dropOnMain "$work/notes.wav"
clickOkUntilGone "Error!"

# bubbleShows : whether the help bubble's yellow covers the top of the main window.
bubbleShows()
{
    eval "$(xdotool getwindowgeometry --shell "$(waitForWindowOfSize Corvana 300x200)")"
    [ "$(countPixels root 300x110+"$X"+"$Y" "r > 220 and g > 220 and b < 200")" -ge 3000 ]
}

# Dropped again until the bubble shows: the box's modal state may outlast its window for a moment,
# and a drop during it is ignored (as is any drop once a file is open).
for _ in $(seq 10); do
    dropOnMain "$work/take one.wav" || fail "the drop of a WAV file did not finish"
    for _ in $(seq 20); do
        bubbleShows && break 2
        sleep 0.1
    done
done
bubbleShows || fail "no help bubble after dropping a WAV file"
main="$(waitForWindowOfSize Corvana 300x200)"

# Open, and any further drop, now do nothing.
xdotool mousemove --window "$main" 75 166 click 1
dropOnMain "$work/notes.wav" || fail "the drop after opening did not finish"
sleep 1.5
for name in "Open a wav file..." "Error!"; do
    xdotool search --onlyvisible --name "^$name\$" > /dev/null 2>&1 && fail "\"$name\" showed once a file was open"
done

closeUntilWindow "$main" "Quorvex Corvana"
clickAboutExit
waitForAppExit || fail "the application ended with status $?"
grep -q '"bubbleshown" val="1"' "$(settingsFile)" || fail "the dropped file did not count as the first opening"
echo "file drop: passed"
