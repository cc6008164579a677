# Shared by the real-process tests: starts the built application with a throw-away HOME on the
# current display and waits for its windows by name. Source it; needs $1 = the build folder.

buildDir="$(realpath "$1")"
appHome="$(mktemp -d)"
appPid=""

endAppSession()
{
    [ -n "$appPid" ] && kill "$appPid" 2> /dev/null || true
    rm -rf "$appHome"
}
trap endAppSession EXIT

fail()
{
    echo "FAILED: $*" >&2
    exit 1
}

# writeSettings NAME=VALUE... : the settings file the application finds at start.
writeSettings()
{
    mkdir -p "$appHome/.config/Corvana"
    {
        echo '<?xml version="1.0" encoding="UTF-8"?>'
        echo '<PROPERTIES>'
        for pair in "$@"; do
            echo "  <VALUE name=\"${pair%%=*}\" val=\"${pair#*=}\"/>"
        done
        echo '</PROPERTIES>'
    } > "$appHome/.config/Corvana/Corvana.settings"
}

settingsFile()    { echo "$appHome/.config/Corvana/Corvana.settings"; }

startApp()
{
    HOME="$appHome" "$buildDir/Corvana" &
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

# repeatUntilWindow NAME COMMAND... : runs COMMAND until the window NAME shows (a slow start may miss
# a first click; a close that comes while a modal box is still ending is ignored).
repeatUntilWindow()
{
    local name="$1"
    shift
    for _ in $(seq 20); do
        "$@"
        for _ in $(seq 10); do
            xdotool search --onlyvisible --name "^$name\$" > /dev/null 2>&1 && return 0
            sleep 0.2
        done
    done
    fail "no window \"$name\" after $*"
}

# clickUntilWindow ID X Y NAME : clicks at X, Y in the window until the window NAME shows.
clickUntilWindow()    { repeatUntilWindow "$4" xdotool mousemove --window "$1" "$2" "$3" click 1; }

# closeUntilWindow ID NAME : presses the window's close button until the window NAME shows.
closeUntilWindow()    { repeatUntilWindow "$2" wmctrl -i -c "$1"; }

# chooseFile TITLE PATH : types the path into JUCE's own file dialog and presses its main button.
chooseFile()
{
    local dialog
    dialog="$(waitForWindowOfSize "$1" 600x500)"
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

# writeTestWav PATH SECONDS : a plain 44.1 kHz 16-bit stereo WAV file of noise, without any tags.
writeTestWav()
{
    python3 - "$1" "$2" <<'PY'
import os, struct, sys
size = int(float(sys.argv[2]) * 44100) * 4
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + size) + b"WAVE")
    f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 2, 44100, 44100 * 4, 4, 16))
    f.write(b"data" + struct.pack("<I", size))
    left = size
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
