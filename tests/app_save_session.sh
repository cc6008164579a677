#!/usr/bin/env bash
# The real application, as a new user drives it: open a WAV file in the file dialog by typing its
# path (a folder typed first is entered), type a code, save a copy under a new name; the application
# then quits through the About window, and Debian's own readers find the code in all three places of
# the copy.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"
source "$(dirname "$0")/lib/copy-checks.sh"

work="$appHome/work"
mkdir -p "$work"
writeTestWav "$work/take.wav" 1

writeSettings checkupdates=2 lastchecked=1765400000000
startApp
main="$(waitForWindow Corvana)"

clickUntilWindow "$main" 75 166 "Open a wav file..."       # Open wav file
# A folder's path typed into the name field, and Return: the dialog stays and shows that folder in its
# path box, read back through the clipboard (which the name field's check left holding the path as
# typed, with its slash). The file's full path and Return then open the file.
dialog="$(typePath "Open a wav file..." "$work/")"
xdotool key Return
sleep 0.5
xdotool search --onlyvisible --name '^Open a wav file\.\.\.$' > /dev/null || fail "Return on a folder's path closed the open dialog"
shown=""
for _ in $(seq 10); do
    xdotool mousemove --window "$dialog" 260 59 click 1     # the path box
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    shown="$(timeout 5 xclip -o -selection clipboard 2> /dev/null || true)"
    [ "$shown" = "$work" ] && break
    sleep 0.3
done
[ "$shown" = "$work" ] || fail "the open dialog did not enter the typed folder $work: its path box shows $shown"
dialog="$(typePath "Open a wav file..." "$work/take.wav")"
mkdir -p "$buildDir/screenshots"
import -window "$dialog" "$buildDir/screenshots/open-dialog-typed-path.png"
xdotool key Return
waitUntilGone "Open a wav file..."
sleep 0.5
# The first file opened shows the help bubble above the code field, in a window of its own and whole,
# reaching up beyond the main window: pale yellow, on the screen above the field.
eval "$(xdotool getwindowgeometry --shell "$main")"
bubblePixels()    { countPixels root "$1" "r > 220 and g > 220 and b < 200"; }
for _ in $(seq 50); do
    [ "$(bubblePixels 300x110+"$X"+"$Y")" -ge 3000 ] && break
    sleep 0.1
done
[ "$(bubblePixels 300x110+"$X"+"$Y")" -ge 3000 ] || fail "no help bubble after the first opening"
[ "$(bubblePixels 300x150+"$X"+"$((Y - 150))")" -ge 5000 ] || fail "the help bubble is cut off at the top of the main window"
xdotool mousemove --window "$main" 150 122 click 1         # the ISRC field; the bubble goes
xdotool type --delay 10 "gb-abc-24-00001"
clickUntilWindow "$main" 225 166 "Save wav file to..."     # Save wav file
waitForSelectedFile "Save wav file to..."
chooseFile "Save wav file to..." "$work/coded.wav"

about="$(waitForWindow "Quorvex Corvana")"
clickAboutExit "$about"
waitForAppExit || fail "the application ended with status $?"

[ -f "$work/coded.wav" ] || fail "no copy was saved"
grep -q '"bubbleshown" val="1"' "$(settingsFile)" || fail "the help bubble would show again at the next start"
[ ! -e "$work/coded_temp.wav" ] || fail "the temporary file was left behind"

checkCodedCopy "$work/take.wav" "$work/coded.wav" GBABC2400001
echo "save session: passed"
