#!/usr/bin/env bash
# The real corvana.exe under Wine, as a new user drives it: the first start, a WAV file opened in the
# Windows open dialog, a code typed, a copy saved under a new name in the save dialog, then the About
# window and Exit with status 0; the copy passes the Linux window's checks. Then a second start with a
# release: three files chosen at once in the open dialog open the album window, a code typed in the
# first row and numbered on, Save all into a folder chosen in Wine's folder dialog, Verify... passes
# every row, and closing the window ends the program through the About window; the folder holds the
# three copies and nothing else, each with its code. Every step must show in the window: under Wine
# the framework's windows repaint only through ui/WindowRepaintFallback.
# With CORVANA_SCREENSHOT_DIR set (scripts/screenshots windows), pictures of the windows go there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/tests/lib/wine-app-session.sh" "$@"
source "$root/tests/lib/copy-checks.sh"
source "$root/tests/lib/album-window.sh"
work="$driveC/work"
mkdir -p "$work"
writeTestWav "$work/take.wav" 1

startApp()
{
    wine "$buildDir/corvana.exe" &
    appPid=$!
}

# shoot ID NAME : a picture of the window, with the window manager's frame, when pictures are asked for.
shoot()
{
    [ -n "${CORVANA_SCREENSHOT_DIR:-}" ] || return 0
    sleep 0.5
    import -window "$1" -frame "$CORVANA_SCREENSHOT_DIR/$2.png"
}

# waitForChange ID AREA BEFORE WHAT : waits until the area of the window no longer looks as it did
# in the picture BEFORE (a file of raw RGB bytes).
waitForChange()
{
    local deadline=$((SECONDS + 10))
    while cmp -s "$3" <(import -window "$1" -crop "$2" +repage -depth 8 rgb:-); do
        [ $SECONDS -lt $deadline ] || fail "the window does not show $4"
        sleep 0.1
    done
}

# focus NAME : makes the window with this name the one that has the X keyboard focus. Keys go
# wherever that focus is: typed before it arrived, they were lost in part, and the dialogs saved
# under their own name or a truncated one. Openbox does not always give Wine's dialogs the focus,
# nor the main window back when they close.
focus()
{
    local deadline=$((SECONDS + 10))
    until [ "$(xdotool getwindowfocus getwindowname 2> /dev/null)" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window \"$1\" did not get the focus"
        xdotool windowactivate "$(waitForWindow "$1")" 2> /dev/null || true
        sleep 0.2
    done
}

# chooseInDialog TITLE WINDOWS_PATH : types the path into the open, save or folder dialog's name field,
# which has the focus within the dialog, over whatever it holds, and confirms.
chooseInDialog()
{
    waitForWindow "$1" 20 > /dev/null
    focus "$1"
    xdotool key End shift+Home BackSpace
    xdotool type --delay 20 "$2"
    xdotool key Return
    waitUntilGone "$1"
}

writeSettings checkupdates=2 lastchecked=1765400000000
startApp
main="$(waitForWindowOfSize Corvana 300x200 60)"
shoot "$main" windows-main-window

codeField=200x24+50+110
import -window "$main" -crop "$codeField" +repage -depth 8 rgb:"$work/empty-field.rgb"
clickUntilWindow "$main" 75 166 "Open a wav file..."
shoot "$(waitForWindow "Open a wav file...")" windows-open-dialog
chooseInDialog "Open a wav file..." 'C:\work\take.wav'

focus Corvana
xdotool mousemove --window "$main" 150 122 click 1
xdotool type --delay 20 "gb-abc-24-00001"
waitForChange "$main" "$codeField" "$work/empty-field.rgb" "the typed code"
shoot "$main" windows-code-typed

clickUntilWindow "$main" 225 166 "Save wav file to..."
chooseInDialog "Save wav file to..." 'C:\work\coded.wav'

about="$(waitForWindow "Quorvex Corvana")"
shoot "$about" windows-about-window
clickAboutExit
waitForAppExit 30 || fail "the application ended with status $?"

[ -f "$work/coded.wav" ] || fail "no copy was saved"
[ ! -e "$work/coded_temp.wav" ] || fail "the temporary file was left behind"
checkCodedCopy "$work/take.wav" "$work/coded.wav" GBABC2400001

# The album window (1000 x 560): three files chosen at once in a second start.
names=("01 a.wav" "02 b.wav" "03 c.wav")
mkdir -p "$work/album" "$work/delivery"
for name in "${names[@]}"; do
    writeTestWav "$work/album/$name" 1
done
# clickUntilChanged ID X Y AREA BEFORE WHAT : clicks there until the area no longer looks as in BEFORE
# (a click lost while the window was still busy changes nothing).
clickUntilChanged()
{
    for _ in $(seq 5); do
        xdotool mousemove --window "$1" "$2" "$3" click 1
        for _ in $(seq 30); do
            cmp -s "$5" <(import -window "$1" -crop "$4" +repage -depth 8 rgb:-) || return 0
            sleep 0.1
        done
    done
    fail "the window does not show $6"
}

# chooseSeveralInDialog TITLE WINDOWS_FOLDER NAME... : in the open dialog, goes to the folder through
# its name field (Return there only changes the folder), then chooses the files by their quoted names;
# again from the start should the dialog stay.
chooseSeveralInDialog()
{
    local title="$1" folder="$2" names
    shift 2
    names="$(printf '"%s" ' "$@")"
    waitForWindow "$title" 20 > /dev/null
    for _ in $(seq 3); do
        focus "$title"
        xdotool key End shift+Home BackSpace
        xdotool type --delay 20 "$folder"
        xdotool key Return End shift+Home BackSpace
        xdotool type --delay 20 "$names"
        xdotool key Return
        goneWithin "$title" 10 && return 0
    done
    fail "the dialog \"$title\" did not take $names"
}

startApp
main="$(waitForWindowOfSize Corvana 300x200 60)"
clickUntilWindow "$main" 75 166 "Open a wav file..."
chooseSeveralInDialog "Open a wav file..." 'C:\work\album' "${names[@]}"
album="$(waitForWindowOfSize Corvana "$albumSize" 30)"

focus Corvana
import -window "$album" -crop "$(codeField 0)" +repage -depth 8 rgb:"$work/first-code.rgb"
xdotool mousemove --window "$album" "${firstCodeAt[@]}" click 1
xdotool type --delay 20 "gb-abc-24-00001"
waitForChange "$album" "$(codeField 0)" "$work/first-code.rgb" "the typed code"
import -window "$album" -crop "$(codeField 2)" +repage -depth 8 rgb:"$work/last-code.rgb"
clickUntilChanged "$album" "${numberFromAt[@]}" "$(codeField 2)" "$work/last-code.rgb" "the numbered codes"

clickUntilWindow "$album" "${saveAllAt[@]}" "Save the release to..."
chooseInDialog "Save the release to..." 'C:\work\delivery'   # the folder itself, not only into it
for name in "${names[@]}"; do
    waitForFile "$work/delivery/$name" || fail "Save all wrote no $name"
done

# The files show before the rows say "Saved": a status taken earlier would let "Saved" pass for
# Verify...'s result.
for row in 0 1 2; do
    for _ in $(seq 100); do
        [ "$(statusPixels "$album" $row "$dark")" -gt 20 ] && break
        sleep 0.1
    done
    [ "$(statusPixels "$album" $row "$dark")" -gt 20 ] || fail "Save all left row $row without a status"
    import -window "$album" -crop "$(statusArea $row)" +repage -depth 8 rgb:"$work/status-$row.rgb"
done

# The copies just saved: checked where they are, without a question, and every row passes.
clickUntilChanged "$album" "${verifyAt[@]}" "$(statusArea 0)" "$work/status-0.rgb" "Verify...'s result"
for row in 0 1 2; do
    waitForChange "$album" "$(statusArea $row)" "$work/status-$row.rgb" "Verify...'s result in row $row"
    [ "$(statusPixels "$album" $row "$red")" = 0 ] || fail "Verify... failed row $row of the copies just saved"
    [ "$(statusPixels "$album" $row "$dark")" -gt 20 ] || fail "Verify... left row $row without a status"
done
shoot "$album" windows-album-window

closeUntilWindow "$album" "Quorvex Corvana"
clickAboutExit
waitForAppExit 30 || fail "the application ended with status $?"

for i in 0 1 2; do
    checkCodedCopy "$work/album/${names[$i]}" "$work/delivery/${names[$i]}" "GBABC240000$((i + 1))"
done
[ "$(ls -A "$work/delivery" | wc -l)" = 3 ] || fail "the folder holds more than the copies: $(ls "$work/delivery")"
echo "windows app session: passed"
