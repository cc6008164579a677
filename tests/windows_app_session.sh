#!/usr/bin/env bash
# The real corvana.exe under Wine, as a new user drives it: the first start, a WAV file opened in the
# Windows open dialog, a code typed, a copy saved under a new name in the save dialog, then the About
# window and Exit with status 0; the copy passes the Linux window's checks. Every step must show in
# the window: under Wine the framework's windows repaint only through ui/WindowRepaintFallback.
# With CORVANA_SCREENSHOT_DIR set (scripts/screenshots windows), pictures of the windows go there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/tests/lib/wine-app-session.sh" "$@"
source "$root/tests/lib/copy-checks.sh"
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

# chooseInDialog TITLE WINDOWS_PATH : types the path into the open or save dialog's name field,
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
echo "windows app session: passed"
