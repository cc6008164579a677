# Shared by the real-process tests: starts the built application with a throw-away HOME on the
# current display and waits for its windows by name and for files (waitForFile). Source it; needs $1 =
# the build folder.

if [ -z "${DISPLAY:-}" ]; then
    echo "No X display (run under scripts/with-display); skipped."
    exit 77   # reported as skipped
fi

source "$(dirname "${BASH_SOURCE[0]}")/wait-for-file.sh"

buildDir="$(realpath "$1")"
appHome="$(mktemp -d)"
# The journals of interrupted saves lie under HOME too.
unset XDG_STATE_HOME
appPid=""

# endAppSession : ends a running application and removes its home. SIGTERM makes it stop cleanly,
# writing its settings: it must be gone before its home and the display go.
endAppSession()
{
    if [ -n "$appPid" ] && kill "$appPid" 2> /dev/null; then
        for _ in $(seq 100); do
            kill -0 "$appPid" 2> /dev/null || break
            sleep 0.1
        done
        kill -KILL "$appPid" 2> /dev/null || true
        wait "$appPid" 2> /dev/null || true
    fi
    appPid=""
    rm -rf "$appHome"
}
trap endAppSession EXIT

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

# The folder of the settings file; the Windows tests set it to the one in their Wine prefix.
settingsDir="$appHome/.config/Corvana"

# writeSettings NAME=VALUE... : the settings file the application finds at start.
writeSettings()
{
    mkdir -p "$settingsDir"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PROPERTIES>'
        for pair in "$@"; do
            echo "  <VALUE name=\"${pair%%=*}\" val=\"${pair#*=}\"/>"
        done
        echo '</PROPERTIES>'
    } > "$settingsDir/Corvana.settings"
}

settingsFile()    { echo "$settingsDir/Corvana.settings"; }

# tempLeftovers : what lies in the temporary folder besides the application's home.
tempLeftovers()   { find "${TMPDIR:-/tmp}" -mindepth 1 -maxdepth 1 ! -path "$appHome" -printf '%f\n'; }

# The application to start: $appBinary, by default the build's corvana.
startApp()
{
    HOME="$appHome" "${appBinary:-$buildDir/corvana}" &
    appPid=$!
}

# waitForWindow NAME [SECONDS] : prints the id of the visible window with exactly this name.
waitForWindow()
{
    local deadline=$((SECONDS + ${2:-20}))
    while [ $SECONDS -lt $deadline ]; do
        local id
        id="$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1 || true)"
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$appPid" 2> /dev/null || fail "the application ended while waiting for \"$1\""
        sleep 0.1
    done
    fail "no window \"$1\" within ${2:-20} s"
}

# waitForAppExit [SECONDS] : the application's exit status.
waitForAppExit()
{
    local deadline=$((SECONDS + ${1:-20}))
    while kill -0 "$appPid" 2> /dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the application did not end within ${1:-20} s"
        sleep 0.1
    done
    local status=0
    wait "$appPid" || status=$?
    appPid=""
    return $status
}

# windowSize ID : prints WIDTHxHEIGHT of the window's client area.
windowSize()
{
    xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# waitForWindowOfSize NAME WIDTHxHEIGHT [SECONDS] : prints the id of the visible window with this name
# once it has this size (JUCE may replace a window's first native window, and the window manager
# settles sizes a moment later).
waitForWindowOfSize()
{
    local deadline=$((SECONDS + ${3:-20}))
    while [ $SECONDS -lt $deadline ]; do
        local id
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null); do
            [ "$(windowSize "$id" 2> /dev/null)" = "$2" ] && { echo "$id"; return 0; }
        done
        kill -0 "$appPid" 2> /dev/null || fail "the application ended while waiting for \"$1\""
        sleep 0.1
    done
    fail "no $2 window \"$1\" within ${3:-20} s"
}

# onWindow NAME COMMAND... : runs COMMAND with %id replaced by the id of the window with this name,
# again with the window's current id when the first try fails (JUCE may re-create a window's
# native peer just after it appeared).
onWindow()
{
    local name="$1"
    shift
    local deadline=$((SECONDS + 10))
    while true; do
        local id
        id="$(waitForWindow "$name")"
        "${@//%id/$id}" 2> /dev/null && return 0
        [ $SECONDS -lt $deadline ] || fail "could not act on \"$name\": $*"
        sleep 0.2
    done
}

# clickAboutExit : presses "Exit", which lies centred near the bottom of the About window.
clickAboutExit()
{
    onWindow "Quorvex Corvana" xdotool mousemove --window %id 201 273 click 1
}

# repeatUntilWindow NAME COMMAND... : runs the command until the window NAME shows, again every two
# seconds (a slow start may miss the first click, a window still blocked by a closing box a request).
repeatUntilWindow()
{
    local name="$1" errors="$appHome/repeated-command.err"
    shift
    for _ in $(seq 20); do
        "$@" 2> "$errors" || true
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "^$name\$" > /dev/null 2>&1 && return 0
            sleep 0.2
        done
    done
    fail "no window \"$name\" after $*; its last errors: $(tail -n 5 "$errors")"
}

# clickUntilWindow ID X Y NAME : clicks until the window NAME shows.
clickUntilWindow()
{
    repeatUntilWindow "$4" xdotool mousemove --window "$1" "$2" "$3" click 1
}

# closeUntilWindow ID NAME : presses the window's close button until the window NAME shows.
closeUntilWindow()    { repeatUntilWindow "$2" wmctrl -i -c "$1"; }

# keyUntilGone NAME KEY : presses the key on the window NAME until no such window shows (xdotool
# may report a failure when the key closed the window before it was let go).
keyUntilGone()
{
    local id deadline=$((SECONDS + 10))
    while id="$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1)" && [ -n "$id" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window \"$1\" stayed open after $2"
        xdotool key --window "$id" "$2" 2> /dev/null || true
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 || break 2
            sleep 0.1
        done
    done
    # The press closed the window, and xdotool, finding it gone, may not have sent the release: the X
    # server then holds the key down and repeats it into whatever window comes next (a later test's
    # message box closed by itself, a typed path cut short).
    xdotool keyup "$2" 2> /dev/null || true
}

# clickOkUntilGone NAME : clicks the "OK" button of the message box NAME (its only button, centred at
# its foot) until no such window shows. Not Return: xdotool sends the key's release to the window that
# has the focus once the box is gone, and when that reached no window of the application, the framework
# took Return as still held, and the next file dialog's main button (Return is its shortcut) went off
# by itself or not at all.
clickOkUntilGone()
{
    local id size deadline=$((SECONDS + 10))
    while id="$(xdotool search --onlyvisible --name "^$1\$" 2> /dev/null | head -n 1)" && [ -n "$id" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window \"$1\" stayed open after a click on OK"
        size="$(windowSize "$id" 2> /dev/null)" || continue
        xdotool mousemove --window "$id" $((${size%x*} / 2)) $((${size#*x} - 22)) click 1 2> /dev/null || true
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
}

# The open dialog takes several files: they are chosen in its list, a folder's all at once.
listChoiceDialogs=("Open a wav file...")

# listRow FOLDER [NAME] : the row of NAME in JUCE's list of the folder: folders and .wav files, not
# hidden, in JUCE's natural order (numbers as numbers, without case); without NAME, how many rows.
listRow()
{
    python3 - "$1" "${2:-}" <<'PY'
import os, re, sys
folder, name = sys.argv[1], sys.argv[2]
shown = [n for n in os.listdir(folder) if not n.startswith(".")
         and (os.path.isdir(os.path.join(folder, n)) or n.lower().endswith(".wav"))]
key = lambda n: [int(p) if p.isdigit() else p.lower() for p in re.split(r"(\d+)", n)]
print(sorted(shown, key=key).index(name) if name else len(shown))
PY
}

# rowText DIALOG ROW : how many dark (text) pixels the row of the dialog's list shows.
rowText()    { countPixels "$1" 300x14+40+$((80 + 22 * $2)) "r < 100 and g < 100 and b < 100"; }

# pickInList DIALOG TITLE PATH : goes to the folder through the dialog's path box, then selects the
# file PATH in the list, or every file when PATH is a folder. Tried again from the path box on: keys
# that reach the dialog before its path box has the focus leave the list in the folder it started in.
pickInList()
{
    local folder="$3" name="" row=0 rows
    [ -d "$3" ] || { folder="$(dirname "$3")"; name="$(basename "$3")"; }
    [ -z "$name" ] || row="$(listRow "$folder" "$name")"
    rows="$(listRow "$folder")"
    for _ in $(seq 5); do
        xdotool mousemove --window "$1" 260 59 click 1     # the path box
        waitForFocus "$2"
        xdotool key ctrl+a
        xdotool type --delay 10 "$folder"
        xdotool key Return
        # The list is read on a thread of its own: until it shows the folder's rows and no more, a click
        # would go to the list of the folder it started in.
        for _ in $(seq 50); do
            [ "$(rowText "$1" $((rows - 1)))" -ge 5 ] && { [ "$rows" -ge 14 ] || [ "$(rowText "$1" "$rows")" -lt 5 ]; } && break
            sleep 0.1
        done
        # Clicked again until the row shows selected (pale violet), slower than a double click.
        for _ in $(seq 6); do
            sleep 0.5
            xdotool mousemove --window "$1" 100 $((87 + 22 * row)) click 1
            [ -n "$name" ] || xdotool key ctrl+a
            [ "$(countPixels "$1" 560x20+20+$((77 + 22 * row)) "r > 150 and g > 150 and b > r + 30")" -ge 2000 ] && return 0
        done
    done
    fail "the dialog \"$2\" did not select $3"
}

# nameFieldHolds DIALOG TEXT : whether the dialog's name field, which has the focus, holds the text: read
# back through the clipboard where xclip is installed, otherwise only whether it shows any text.
nameFieldHolds()
{
    if command -v xclip > /dev/null; then
        xdotool key ctrl+a ctrl+c
        [ "$(timeout 5 xclip -o -selection clipboard 2> /dev/null)" = "$2" ]
    else
        [ "$(countPixels "$1" 500x14+62+430 "r < 100 and g < 100 and b < 100")" -ge 30 ]
    fi
}

# typePath TITLE PATH : types the path into the name field of JUCE's file dialog, again until the field
# holds the whole path (a folder dialog would take an empty field as its first folder, and a key lost
# under load names another file); prints the dialog's id.
typePath()
{
    local dialog
    for _ in $(seq 5); do
        dialog="$(waitForWindowOfSize "$1" 600x500)"
        xdotool mousemove --window "$dialog" 323 437 click 1
        waitForFocus "$1"   # or the keys would go to the window that had it before
        xdotool key ctrl+a
        xdotool type --delay 10 "$2"
        nameFieldHolds "$dialog" "$2" && { echo "$dialog"; return 0; }
    done
    fail "the name field of \"$1\" did not take $2"
}

# chooseFile TITLE PATH [NEXT] : types the path into JUCE's own file dialog (or, in a dialog that takes
# several files, picks it in the list; a folder's files all) and presses its main button. With NEXT,
# waits for the window of that name that the choice leads to, and chooses again should the dialog show
# once more instead (JUCE may replace the dialog's native window just after it appeared, and what went
# to the old one is lost).
chooseFile()
{
    local dialog deadline=$((SECONDS + 30))
    while true; do
        dialog="$(waitForWindowOfSize "$1" 600x500)"
        if [[ " ${listChoiceDialogs[*]} " == *" $1 "* ]]; then
            pickInList "$dialog" "$1" "$2"
        else
            dialog="$(typePath "$1" "$2")"
        fi
        xdotool mousemove --window "$dialog" 544 475 click 1
        # A dialog that stays (its choice or the click lost to a window JUCE replaced) is chosen in again.
        if ! goneWithin "$1" 10; then
            [ $SECONDS -lt $deadline ] || fail "the window \"$1\" stayed open"
            continue
        fi
        [ -n "${3:-}" ] || return 0

        until xdotool search --onlyvisible --name "^$3\$" > /dev/null 2>&1; do
            xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 && continue 2
            [ $SECONDS -lt $deadline ] || fail "no window \"$3\" after choosing $2; showing: $(visibleWindows)"
            sleep 0.1
        done
        return 0
    done
}

# waitForSelectedFile TITLE : waits until JUCE's file dialog that opened on a file shows that file
# selected. Until it has read the folder it has not done so, and when it does, it puts the file's
# name into the name field, over whatever was typed there before.
waitForSelectedFile()
{
    local dialog deadline=$((SECONDS + 10))
    dialog="$(waitForWindowOfSize "$1" 600x500)"
    # The selected row: pale violet across the list.
    until [ "$(countPixels "$dialog" 560x320+20+75 "r > 150 and g > 150 and b > r + 30")" -ge 2000 ]; do
        [ $SECONDS -lt $deadline ] || fail "the dialog \"$1\" shows no selected file"
        sleep 0.1
    done
}

# visibleWindows : the names of the visible windows, for a failure's message.
visibleWindows()    { xdotool search --onlyvisible --name . getwindowname %@ 2> /dev/null | sort -u | paste -sd, || true; }

# waitForFocus NAME [SECONDS] : waits until the window with this name has the keyboard focus.
waitForFocus()
{
    local deadline=$((SECONDS + ${2:-10}))
    until [ "$(xdotool getwindowfocus getwindowname 2> /dev/null)" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window \"$1\" did not get the focus"
        sleep 0.1
    done
}

# goneWithin NAME SECONDS : whether no visible window has this name within that time.
goneWithin()
{
    local deadline=$((SECONDS + $2))
    while xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# waitUntilGone NAME [SECONDS] : waits until no visible window has this name.
waitUntilGone()
{
    goneWithin "$1" "${2:-10}" || fail "the window \"$1\" stayed open"
}

# writeTestWav PATH SECONDS [BITS [silent]] : a plain 44.1 kHz stereo WAV file of noise with integer
# samples (16-bit unless BITS), without any tags; with "silent", of silence that takes no disk space
# (a sparse file), for copies long enough to watch.
writeTestWav()
{
    python3 - "$1" "$2" "${3:-16}" "${4:-noise}" <<'PY'
import os, struct, sys
bits = int(sys.argv[3])
frame = 2 * bits // 8
size = int(float(sys.argv[2]) * 44100) * frame
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * frame, frame, bits))
    f.write(b"data" + struct.pack("<I", size))
    if sys.argv[4] == "silent":
        f.truncate(44 + size)
    left = 0 if sys.argv[4] == "silent" else size
    while left > 0:
        block = min(left, 1 << 24)
        f.write(os.urandom(block))
        left -= block
PY
}

# countPixels ID WIDTHxHEIGHT+X+Y CONDITION : how many pixels of that area of the window meet the
# Python condition on r, g and b (0 to 255).
countPixels()
{
    import -window "$1" -crop "$2" +repage -depth 8 rgb:- | python3 -c '
import sys
data, condition = sys.stdin.buffer.read(), compile(sys.argv[1], "condition", "eval")
print(sum(1 for i in range(0, len(data) - 2, 3)
          if eval(condition, {"r": data[i], "g": data[i + 1], "b": data[i + 2]})))' "$3"
}
