#!/usr/bin/env bash
# corvana.exe under Wine at 192 DPI (LogPixels in HKCU\Control Panel\Desktop, which Wine 8.0 reads
# for the whole session) against the same window at 96 DPI: the framework draws it at scale 2, so it
# is 600x400 device pixels, holds detail finer than two pixels (drawn anew, not a stretched
# bitmap), and shrunk to half it shows what the 96-DPI window shows, text whole and in place.
# With CORVANA_SCREENSHOT_DIR set (scripts/screenshots windows), its picture goes there.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

source "$root/tests/lib/wine-app-session.sh" "$@"
shots="$wineHome/shots"
mkdir -p "$shots"
writeSettings checkupdates=2 lastchecked=1765400000000

# shootMainWindow DPI : starts corvana.exe at this DPI, prints the size of its window's client area
# and keeps a picture of it in $shots/DPI.png.
shootMainWindow()
{
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null 2>&1 \
        || fail "cannot set the prefix to $1 DPI"
    wine "$buildDir/corvana.exe" &
    appPid=$!
    local window
    window="$(waitForWindow Corvana 60)"
    sleep 2   # until the framework has settled the window's scale and painted it
    window="$(waitForWindow Corvana)"
    import -window "$window" "$shots/$1.png"
    windowSize "$window"
    endAppSession
    wineserver -w
}

# difference A B : how far two pictures of the same size lie apart (0 the same, 1 all different).
difference()
{
    # compare's status says only whether they differ at all.
    { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\))/\1/p'
}

# JUCE keeps a window's frame in logical pixels, rounded: Wine draws the frame of a window of fixed
# size 3 device pixels wide at any DPI, which at scale 2 rounds to 2 logical ones, so the client area
# comes out 2 pixels wider and 1 higher than the 600x400 the content takes; that area is the
# window's background colour.
[ "$(shootMainWindow 96)" = 300x200 ] || fail "the window is not 300x200 at 96 DPI"
size="$(shootMainWindow 192)"
[ "$size" = 600x400 ] || [ "$size" = 602x401 ] || fail "the window is $size at 192 DPI, not 600x400"
convert "$shots/192.png" -crop 600x400+0+0 +repage "$shots/content.png"

# A bitmap stretched to twice its size is made of 2x2 blocks; sampling every other pixel and doubling
# them again gives it back unchanged.
convert "$shots/content.png" -sample 50% -sample 200% "$shots/blocks.png"
blockiness="$(difference "$shots/content.png" "$shots/blocks.png")"
[ "$(echo "$blockiness > 0.01" | bc -l)" = 1 ] || fail "the window at 192 DPI is a stretched bitmap ($blockiness)"

convert "$shots/content.png" -scale 50% "$shots/halved.png"
likeness="$(difference "$shots/halved.png" "$shots/96.png")"
[ "$(echo "$likeness < 0.035" | bc -l)" = 1 ] \
    || fail "the window at 192 DPI, halved, does not show what it shows at 96 DPI ($likeness)"

if [ -n "${CORVANA_SCREENSHOT_DIR:-}" ]; then
    cp "$shots/content.png" "$CORVANA_SCREENSHOT_DIR/windows-main-window-192dpi.png"
fi
echo "windows high DPI: passed (blockiness $blockiness, unlike the 96-DPI window by $likeness)"
