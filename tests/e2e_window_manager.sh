#!/bin/bash
# The built program under a real window manager, which frames its windows only after they are
# mapped: the main window's outer size, frame and title bar included, must still be 580 x 350
# and centred, and the retry question's outer corner must stand at 400, 440.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb

start_tracked env HOME="$work" openbox
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until wm_running

printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"
cd "$work"
start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
app_pid=${started_pids[-1]}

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
wait_until main_window
window=$(main_window)
framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='; }
wait_until framed
expected="$(((1024 - 580) / 2)) $(((768 - 350) / 2)) 580 350"
main_placed() { [ "$(outer_frame "$window")" = "$expected" ]; }
wait_until main_placed

# A drill of one pair with one wrong answer leads to the retry question. Keys are sent only once
# the window manager has given the focus to the window meant for them.
xdotool mousemove --window "$window" 285 13 click 1
open_dialog() { xdotool search --onlyvisible --name '^開く$' | head -1; }
open_dialog_focused() { has_focus "$(open_dialog)"; }
wait_until open_dialog_focused
xdotool type --delay 30 'words.txt'
xdotool key Return
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
wait_until caption_is "$work/words.txt"
main_focused() { has_focus "$window"; }
wait_until main_focused
xdotool type --delay 30 'wrong'
xdotool key Return
xdotool type --delay 30 'apple'
xdotool key Return

# The question is captioned with the program's title: its file name up to the first dot.
title=$(basename "$program")
title="${title%%.*}"
retry_box() { xdotool search --onlyvisible --name "^${title}$" | head -1; }
wait_until retry_box
box=$(retry_box)
box_framed() { xprop -id "$box" _NET_FRAME_EXTENTS | grep -q '='; }
wait_until box_framed
box_placed() { outer_frame "$box" | grep -q '^400 440 '; }
wait_until box_placed
box_focused() { has_focus "$box"; }
wait_until box_focused
xdotool key Escape
no_box() { [ -z "$(retry_box)" ]; }
wait_until no_box

wait_until main_focused
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with an error"
echo "PASS: under a window manager the main window's frame is $expected and the retry question's frame is at 400,440"
