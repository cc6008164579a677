#!/usr/bin/env bash
# The real application's About window in the house style: the embedded logo unscaled at (50, 50) of
# the content, white around it, and the Exit button's blue face.
set -euo pipefail
source "$(dirname "$0")/lib/app-session.sh"
root="$(cd "$(dirname "$0")/.." && pwd)"

# pixelOf IMAGE X Y : prints "R G B" of one pixel.
pixelOf()
{
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:
}

# near "R G B" "R G B" TOLERANCE : true when every channel is within the tolerance.
near()
{
    local a=($1) b=($2)
    for i in 0 1 2; do
        local d=$(( a[i] - b[i] ))
        [ ${d#-} -le "$3" ] || return 1
    done
}

writeSettings checkupdates=2
startApp
waitForWindowOfSize Corvana 300x200 > /dev/null
onWindow Corvana wmctrl -i -c %id

# The content sits inside a 1-pixel border; the band between the notice and the prompt is logo only.
# A busy machine may still be painting: look again for a few seconds before calling it wrong.
convert "$root/ui/assets/images/about-logo.png" -background white -flatten -crop 300x125+0+25 +repage "$appHome/logo.png"
differing="no picture"
for _ in $(seq 20); do
    sleep 0.25
    # By name each time: the window's native peer may have been re-created since the last look.
    # (Given no window, import would wait for a click on one, holding the display.)
    about="$(waitForWindow "Quorvex Corvana")"
    timeout 10 import -window "$about" "$appHome/about.png" 2> /dev/null || continue
    convert "$appHome/about.png" -crop 300x125+51+76 +repage "$appHome/band.png"
    differing="$(compare -metric AE "$appHome/band.png" "$appHome/logo.png" null: 2>&1 || true)"
    [ "$differing" = 0 ] && break
done
[ "$differing" = 0 ] || fail "the logo band differs from the embedded logo in $differing pixels"

for point in "11 151" "390 151" "201 291"; do
    near "$(pixelOf "$appHome/about.png" $point)" "255 255 255" 0 || fail "not white at $point"
done

# The Exit button's lowest row is close to buttonBlue (0x306cf5); its top row is brighter.
near "$(pixelOf "$appHome/about.png" 170 284)" "48 108 245" 8 || fail "Exit face is $(pixelOf "$appHome/about.png" 170 284) at the bottom"
near "$(pixelOf "$appHome/about.png" 170 261)" "117 157 248" 8 || fail "Exit face is $(pixelOf "$appHome/about.png" 170 261) at the top"

clickAboutExit
waitForAppExit || fail "the application ended with status $?"
echo "About window style: passed"
