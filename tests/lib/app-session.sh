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

# expectWindowSize ID WIDTHxHEIGHT : waits briefly for the window manager to settle the size.
expectWindowSize()
{
    local deadline=$((SECONDS + 5))
    while [ "$(windowSize "$1")" != "$2" ]; do
        [ $SECONDS -lt $deadline ] || fail "window $1 is $(windowSize "$1"), not $2"
        sleep 0.1
    done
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
