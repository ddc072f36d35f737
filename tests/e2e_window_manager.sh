#!/bin/bash
# The built program under a real window manager, which frames its windows only after they are
# mapped: the main window's outer size, frame and title bar included, must still be 580 x 350
# and centred, and the retry question's outer corner must stand at 400, 440.
set -euo pipefail
program=$(realpath "$1")

work=$(mktemp -d)
xvfb_pid=
wm_pid=
app_pid=
finish() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

wait_for() {
    for _ in $(seq 100); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for: $*"
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for test -s "$work/display"
export DISPLAY=":$(head -1 "$work/display")"

HOME="$work" openbox >"$work/wm.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for wm_running

printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"
cd "$work"
LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# Prints the outer frame of a client window as "left top width height".
outer_frame() {
    local info extents el er et eb x y w h
    info=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r el er et eb <<<"$extents"
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    w=$(awk '/ Width:/ {print $2}' <<<"$info")
    h=$(awk '/ Height:/ {print $2}' <<<"$info")
    echo "$((x - el)) $((y - et)) $((w + el + er)) $((h + et + eb))"
}

main_window() { xdotool search --onlyvisible --name '英単語学習' | head -1; }
wait_for main_window
window=$(main_window)
framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; }
wait_for framed
expected="$(((1024 - 580) / 2)) $(((768 - 350) / 2)) 580 350"
main_placed() { [ "$(outer_frame "$window")" = "$expected" ]; }
wait_for main_placed

# A drill of one pair with one wrong answer leads to the retry question.
xdotool mousemove --window "$window" 285 13 click 1
open_dialog() { xdotool search --onlyvisible --name '^開く$'; }
wait_for open_dialog
xdotool type --delay 30 'words.txt'
xdotool key Return
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
wait_for caption_is "$work/words.txt"
xdotool type --delay 30 'wrong'
xdotool key Return
xdotool type --delay 30 'apple'
xdotool key Return

# The question is captioned with the program's title: its file name up to the first dot.
title=$(basename "$program")
title="${title%%.*}"
retry_box() { xdotool search --onlyvisible --name "^${title}$" | head -1; }
wait_for retry_box
box=$(retry_box)
box_framed() { xprop -id "$box" _NET_FRAME_EXTENTS | grep -q '='; }
wait_for box_framed
box_placed() { outer_frame "$box" | grep -q '^400 440 '; }
wait_for box_placed
xdotool key Escape
no_box() { [ -z "$(retry_box)" ]; }
wait_for no_box

xdotool key alt+x
for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Alt+X did not end the program"
wait "$app_pid" || fail "the program ended with an error"
app_pid=
echo "PASS: under a window manager the main window's frame is $expected and the retry question's frame is at 400,440"
