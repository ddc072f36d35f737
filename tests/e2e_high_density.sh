#!/bin/bash
# The main window on screens scaled to 100 %, 150 % and 200 % (QT_SCALE_FACTOR), measured on
# screenshots of the built program: the layout is the 1x one scaled, and the picture buttons,
# the background, the window icon and the text are drawn for the screen's density rather than
# enlarged from the 1x pixels.
# Usage: e2e_high_density.sh PROGRAM
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")
pictures="$here/../resources"

scratch=$(mktemp -d)
trap 'stop_started; rm -rf "$scratch"' EXIT
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset QT_QPA_PLATFORM
# Twice 1024x768, so that the 200 % window fits as the 1x one fits the usual test screen.
start_xvfb 2048x1536

# Pixel arithmetic: logical pixels to device pixels at scale $2, rounded half up.
px() { awk -v v="$1" -v s="$2" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
less_than() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
# Root mean square difference of two pictures of one size, 0 (same) to 1; compare exits 1 when
# they differ, so only a missing figure counts as failure.
rmse()
{
    local figure
    figure=$(compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\))$/\1/p') || true
    [ -n "$figure" ] || fail "cannot compare $1 with $2"
    echo "$figure"
}

# The smallest RMSE between REFERENCE and the region of SCREEN of the same size at X,Y, moved by
# up to one pixel each way: at 150 % a picture placed at 172.5 may land on either pixel.
nearest_rmse()
{
    local screen=$1 reference=$2 x=$3 y=$4 size best=1 dx dy value
    size=$(identify -format '%wx%h' "$reference")
    for dx in -1 0 1; do
        for dy in -1 0 1; do
            convert "$screen" -crop "$size+$((x + dx))+$((y + dy))" +repage "$scratch/region.png"
            value=$(rmse "$scratch/region.png" "$reference")
            less_than "$value" "$best" && best=$value
        done
    done
    echo "$best"
}

# True once the window shows the pink picture of 英→和 and its hint in the status bar.
drawn()
{
    local window=$1 scale=$2 shot=$3
    import -window "$window" "png:$shot" 2>/dev/null || return 1
    [ "$(convert "$shot" -crop "1x1+$(px 170 "$scale")+$(px 6 "$scale")" -format '%[hex:p{0,0}]' info:)" = F85ACE ] ||
        return 1
    less_than "$(convert "$shot" -crop "$(px 90 "$scale")x$(px 13 "$scale")+$(px 4 "$scale")+$(px 333 "$scale")" \
        -format '%[fx:minima.intensity]' info:)" 0.3
}

# Starts the program at a scale, rests the pointer on 英→和 so that the status bar shows its
# hint (text with no blinking caret beside it), takes the screenshot
# $scratch/screen_SCALE.png and the window's icons, and ends the program with Alt+X.
shoot()
{
    local scale=$1 window geometry width height
    start_tracked env QT_SCALE_FACTOR="$scale" "$program"
    local pid=${started_pids[-1]}
    window=$(wait_for_window '^英単語学習 Lexiwren30$') || fail "no main window at scale $scale"

    geometry=$(xwininfo -id "$window")
    width=$(awk '/ Width:/ {print $2}' <<<"$geometry")
    height=$(awk '/ Height:/ {print $2}' <<<"$geometry")
    [ "$width" = "$(px 580 "$scale")" ] && [ "$height" = "$(px 350 "$scale")" ] ||
        fail "at scale $scale the window is ${width}x${height}, not 580x350 scaled"

    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + $(px 170 "$scale"))) $((Y + $(px 13 "$scale")))
    wait_until drawn "$window" "$scale" "$scratch/screen_$scale.png"
    xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$scratch/icon_$scale.txt"

    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+x
    wait_for_exit "$pid" 10 || fail "Alt+X did not end the program at scale $scale"
    [ "$ended_status" -eq 0 ] || fail "the program exited with $ended_status at scale $scale"
}

for scale in 1 1.5 2; do
    shoot "$scale"
done
one="$scratch/screen_1.png"

# Picture buttons. The part of 英→和's picture inside the button's 2-pixel frame: at 1x the
# picture's own pixels, at 2x the 2x picture's own pixels and neither a nearest-pixel nor a
# smooth 2x enlargement of the 1x screen; at 150 % the 2x picture reduced, not the 1x enlarged.
convert "$pictures/button_eiwa.png" -crop 110x23+1+1 +repage "$scratch/picture_1.png"
value=$(nearest_rmse "$one" "$scratch/picture_1.png" 116 2)
less_than "$value" 0.01 || fail "at 1x the button is not its picture (RMSE $value)"

convert "$one" -crop 110x23+116+2 +repage "$scratch/screen_1_button.png"
convert "$pictures/button_eiwa@2x.png" -crop 220x46+2+2 +repage "$scratch/picture_2.png"
value=$(nearest_rmse "$scratch/screen_2.png" "$scratch/picture_2.png" 232 4)
less_than "$value" 0.01 || fail "at 2x the button is not its 2x picture (RMSE $value)"
for filter in point triangle; do
    convert "$scratch/screen_1_button.png" -filter "$filter" -resize 200% "$scratch/enlarged.png"
    value=$(nearest_rmse "$scratch/screen_2.png" "$scratch/enlarged.png" 232 4)
    less_than 0.04 "$value" || fail "at 2x the button is the 1x button enlarged ($filter, RMSE $value)"
done

# At 150 % a region inside the lettering, away from the frame: picture pixels 20..139, 10..29.
convert "$pictures/button_eiwa@2x.png" -resize 75% -crop 120x20+20+10 +repage "$scratch/picture_15.png"
value=$(nearest_rmse "$scratch/screen_1.5.png" "$scratch/picture_15.png" $(($(px 115 1.5) + 20)) $(($(px 1 1.5) + 10)))
less_than "$value" 0.03 || fail "at 150 % the button is not its 2x picture reduced (RMSE $value)"
convert "$pictures/button_eiwa.png" -resize 150% -crop 120x20+20+10 +repage "$scratch/enlarged.png"
value=$(nearest_rmse "$scratch/screen_1.5.png" "$scratch/enlarged.png" $(($(px 115 1.5) + 20)) $(($(px 1 1.5) + 10)))
less_than 0.05 "$value" || fail "at 150 % the button is the 1x picture enlarged (RMSE $value)"

# Background: the label stretches its picture over the client area above the status bar. Around
# the lower-left disc the 2x screen is the 2x picture stretched, clearly nearer to it than to
# the 1x picture stretched to the same size.
label="$(px 580 2)x$(px $((350 - 19)) 2)"
for picture in background background@2x; do
    convert "$pictures/$picture.png" -resize "$label!" -crop 200x120+140+460 +repage "$scratch/$picture.png"
done
convert "$scratch/screen_2.png" -crop 200x120+140+460 +repage "$scratch/screen_2_disc.png"
from_2x=$(rmse "$scratch/screen_2_disc.png" "$scratch/background@2x.png")
from_1x=$(rmse "$scratch/screen_2_disc.png" "$scratch/background.png")
less_than "$(awk -v v="$from_2x" 'BEGIN { print 2 * v }')" "$from_1x" ||
    fail "at 2x the background is not drawn from its 2x picture (RMSE $from_2x, from 1x $from_1x)"

# Window icon: at 2x the window offers the 64x64 picture, pixel for pixel, and that picture is
# not the 32x32 one enlarged.
grep -q '^_NET_WM_ICON = 32, 32,' "$scratch/icon_1.txt" || fail "at 1x the window icon is not 32x32"
convert "$pictures/icon@2x.png" -depth 8 rgba:"$scratch/icon_2x.rgba"
python3 - "$scratch/icon_2.txt" "$scratch/icon_2x.rgba" <<'EOF' || fail "at 2x the window icon is not the 64x64 picture"
import sys
numbers = [int(n) for n in open(sys.argv[1]).read().split("=", 1)[1].replace(",", " ").split()]
reference = open(sys.argv[2], "rb").read()
at = 0
while at < len(numbers):
    width, height = numbers[at], numbers[at + 1]
    pixels = numbers[at + 2:at + 2 + width * height]
    at += 2 + width * height
    if (width, height) != (64, 64):
        continue
    for i, argb in enumerate(pixels):
        r, g, b, a = reference[4 * i:4 * i + 4]
        wanted = 0 if a == 0 else (a << 24) | (r << 16) | (g << 8) | b
        if (argb if argb >> 24 else 0) != wanted:
            sys.exit("pixel %d: %08x, picture %08x" % (i, argb, wanted))
    sys.exit(0)
sys.exit("no 64x64 icon")
EOF
convert "$pictures/icon.png" -filter point -resize 200% "$scratch/icon_enlarged.png"
value=$(rmse "$pictures/icon@2x.png" "$scratch/icon_enlarged.png")
less_than 0.05 "$value" || fail "the 2x icon is the 1x icon enlarged (RMSE $value)"

# Text: the hint in the status bar is drawn at the screen's density, not enlarged.
convert "$one" -crop 90x13+4+333 +repage "$scratch/text_1.png"
for scale in 1.5 2; do
    for filter in point triangle; do
        convert "$scratch/text_1.png" -filter "$filter" -resize "$(awk -v s="$scale" 'BEGIN { print s * 100 }')%" \
            "$scratch/enlarged.png"
        value=$(nearest_rmse "$scratch/screen_$scale.png" "$scratch/enlarged.png" "$(px 4 "$scale")" "$(px 333 "$scale")")
        less_than 0.04 "$value" || fail "at $scale the text is the 1x text enlarged ($filter, RMSE $value)"
    done
done

echo "PASS: at 1x, 1.5x and 2x the layout scales and pictures, icon and text are drawn for the density"
