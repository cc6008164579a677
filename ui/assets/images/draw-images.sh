#!/usr/bin/env bash
# Draws the alert icons, the About logo and the application icon with ImageMagick. Everything is drawn at four
# times the final size and scaled down, so the edges come out smooth. The PNGs are committed;
# run this again after changing a picture.
set -euo pipefail
cd "$(dirname "$0")"

boldFont="../fonts/SourceSansPro-Bold.ttf"
regularFont="../fonts/SourceSansPro-Regular.ttf"

# No time stamps or other varying chunks, so the same script gives the same bytes.
save() { convert - -strip -define png:exclude-chunks=date,time "png32:$1"; }

# A glossy disc of 70 x 70: a light-to-dark radial gradient, a darker rim and a soft highlight.
# Arguments: light colour, dark colour, rim colour, then the drawing of the white symbol.
glossyDisc()
{
    local light="$1" dark="$2" rim="$3"
    shift 3
    convert -size 420x420 radial-gradient:"$light"-"$dark" -crop 280x280+100+60 +repage \
        \( -size 280x280 xc:black -fill white -draw "circle 140,140 140,12" \) \
        -alpha off -compose CopyOpacity -composite -compose Over \
        -fill none -stroke "$rim" -strokewidth 7 -draw "circle 140,140 140,15" \
        \( -size 280x280 xc:none -fill "rgba(255,255,255,0.45)" -draw "ellipse 140,80 92,52 0,360" -blur 0x6 \) \
        -composite "$@"
}

glossyDisc "#8fe36f" "#1f8f2b" "#17701f" \
    -fill white -stroke none -font "$boldFont" -pointsize 205 -gravity center -annotate +2+6 "?" \
    -resize 70x70 png32:- | save alert-question.png

glossyDisc "#8cc2ff" "#1d5fd6" "#184ea8" \
    -fill white -stroke none \
    -draw "circle 140,78 140,57" -draw "roundrectangle 121,111 159,222 10,10" \
    -resize 70x70 png32:- | save alert-info.png

convert -size 280x280 gradient:"#ffe866"-"#f5b400" \
    \( -size 280x280 xc:black -fill white -stroke white -strokewidth 26 \
       -draw "stroke-linejoin round polygon 140,26 262,240 18,240" \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill none -stroke "#4d3a00" -strokewidth 12 \
    -draw "stroke-linejoin round polygon 140,24 264,242 16,242" \
    -fill black -stroke none -draw "roundrectangle 125,88 155,182 14,14" -draw "circle 140,211 140,194" \
    -resize 70x70 png32:- | save alert-warning.png

# qMark X Y SCALE : sets $mark to the drawing of the Q mark, a blue ring and its red tail, centred
# on X,Y at SCALE times its size in the logo; the logo and the application icon share it.
qMark()
{
    local x="$1" y="$2" s="$3"
    mark=(-fill none -stroke "#306cf5" -strokewidth $((30 * s)) -draw "circle $x,$y $x,$((y - 135 * s))"
          -stroke "#e03931" -strokewidth $((34 * s))
          -draw "stroke-linecap round line $((x + 50 * s)),$((y + 60 * s)) $((x + 140 * s)),$((y + 150 * s))")
}

# The logo: the Q mark and the brand's name in the middle band of 300 x 200 on white. The About
# box lays its notice over the top rows and its prompt and link over the bottom rows, so those stay empty.
qMark 240 340 1
convert -size 1200x800 xc:white "${mark[@]}" \
    -stroke none -fill "#3a3a3a" -font "$boldFont" -pointsize 176 -annotate +425+392 "Quorvex" \
    -fill "#7a7a7a" -font "$regularFont" -pointsize 66 -kerning 13 -annotate +432+492 "AUDIO SOFTWARE" \
    -resize 300x200 -alpha set png32:- | save about-logo.png

# The application icon: the Q mark alone, 256 x 256 on a clear background; the build scales it
# down to the smaller icon sizes. The tail reaches further than the ring, so the centre sits up and left.
qMark 501 486 3
convert -size 1024x1024 xc:none "${mark[@]}" -resize 256x256 png32:- | save app-icon.png
