#!/bin/bash
# The built program under a real window manager, which frames its windows only after they are
# mapped: the main window's outer size, frame and title bar included, must still be 580 x 350
# and centred, and the retry question's outer corner must stand at 400, 440. Then the editor
# goes through what a window manager does to a window (minimised, restored, moved to another
# desktop and back, closed with Alt+F4) and must still end its modal showing only when it is
# really closed, leaving the main window to take Alt+X.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb

start_window_manager "$work"

printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"
cd "$work"
learner_has_chosen_lists "$work"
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

# The editor, opened with Alt+E, is the program's other window; its caption is empty.
wait_until main_focused
xdotool key alt+e
editor_window() { xdotool search --onlyvisible --class '^lexiwren$' | grep -vx "$window" | head -1; }
wait_until editor_window
editor=$(editor_window)
editor_framed() { xprop -id "$editor" _NET_FRAME_EXTENTS | grep -q '='; }
wait_until editor_framed
for property in _NET_WM_NAME WM_NAME; do
    caption=$(xprop -id "$editor" "$property")
    case "$caption" in
    *'= ""' | *'= ') ;;
    *) fail "the editor's caption is not empty: $caption" ;;
    esac
done
editor_focused() { [ "$(xdotool getwindowfocus)" = "$editor" ]; }
wait_until editor_focused
xdotool type --delay 30 'draft'

# Minimised and restored, then left behind on a switch to another desktop and found again on
# the way back: the window system hides and shows it, but it stays the one open window.
map_state_is() { xwininfo -id "$editor" | grep -q "Map State: $1"; }
xdotool windowminimize "$editor"
wait_until map_state_is IsUnMapped
xdotool windowactivate "$editor"
wait_until map_state_is IsViewable
xdotool set_desktop 1
wait_until map_state_is IsUnMapped
xdotool set_desktop 0
wait_until map_state_is IsViewable
xdotool windowactivate "$editor"
wait_until editor_focused

# Alt+F4 asks the exit question over the typed text; cancelling it keeps the editor.
question() { xdotool search --onlyvisible --name '^警告$' | head -1; }
xdotool key alt+F4
wait_until question
xdotool key Escape
no_question() { [ -z "$(question)" ]; }
wait_until no_question
map_state_is IsViewable || fail "cancelling the question closed the editor"

# File, Exit, No: the editor closes and the main window takes input again.
wait_until editor_focused
xdotool key alt+f
xdotool key x
wait_until question
xdotool key alt+n
editor_closed() { ! map_state_is IsViewable; }
wait_until editor_closed

wait_until main_focused
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program after the editor closed"
[ "$ended_status" = 0 ] || fail "the program ended with an error"
echo "PASS: under a window manager the main window's frame is $expected, the retry question's frame is at 400,440, and the editor, minimised, restored, left on another desktop and closed, hands the keyboard back"
