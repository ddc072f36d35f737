#!/bin/bash
# The score chart in the built program, under a window manager, as a user reaches it: the editor,
# its score view of a Shift-JIS score file, the chart beside it with both directions drawn in
# their colours, the chart saved as a PNG picture, and the chart closing with the editor. Until
# the first chart the program has not loaded the chart library.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb

start_window_manager "$work"

printf '%s\r\n' '2026/12/14英和 = 6/20' '2026/12/15和英 = 4/20' 'メモ: 毎日' \
    '2026/12/16英和 = 2/20' '2026/12/17和英 = 0/20  ◎' '2026/12/18英和 = 0/20  ◎' |
    iconv -f UTF-8 -t CP932 >"$work/words.scr"
cd "$work"
# The editor's open dialog starts in this folder, as for a learner who has opened lists before.
learner_has_chosen_lists "$work"
start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
app_pid=${started_pids[-1]}

# The first window whose title matches, if there is one.
window_named() { local id; id=$(xdotool search --onlyvisible --name "$1" | head -1); [ -n "$id" ] && echo "$id"; }
main_window() { window_named '英単語学習'; }
wait_until main_window
window=$(main_window)
charts_loaded() { grep -q 'libQt6Charts' "/proc/$app_pid/maps"; }
! charts_loaded || fail "the chart library is loaded at start-up"

# The edit button, the first picture button; the editor comes up in front with the focus. The
# window manager's frame lies around the window: its inside is where xwininfo says.
left=$(xwininfo -id "$window" | awk '/Absolute upper-left X:/ {print $4}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y:/ {print $4}')
xdotool mousemove $((left + 57)) $((top + 13)) click 1
active_window() { xdotool getactivewindow 2>/dev/null; }
editor_active() { local id; id=$(active_window) && [ -n "$id" ] && [ "$id" != "$window" ]; }
wait_until editor_active
editor=$(active_window)
editor_focused() { has_focus "$editor"; }
wait_until editor_focused

xdotool key alt+s
open_dialog() { window_named '^開く$'; }
wait_until open_dialog
open_dialog_focused() { has_focus "$(open_dialog)"; }
wait_until open_dialog_focused
xdotool type --delay 30 'words.scr'
xdotool key Return
chart=$(wait_for_window '^成績グラフ - words\.scr$') || fail "the score view opened no chart"
caption_is() { [ "$(xdotool getwindowname "$editor")" = "$1" ]; }
wait_until caption_is "$work/words.scr"
charts_loaded || fail "the chart is shown but no chart library is loaded"
# The score view keeps the keyboard.
wait_until editor_focused

# Counts the pixels of a picture within a small distance of the colour.
pixels_of() {
    convert "$1" -alpha off -fuzz 6% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:
}
both_colours() {
    local blue orange
    blue=$(pixels_of "$1" '#1f6fc4')
    orange=$(pixels_of "$1" '#e06c00')
    [ "$blue" -gt 50 ] && [ "$orange" -gt 50 ] ||
        fail "$2 lacks a series' colour: $blue blue and $orange orange pixels"
}
# Brought to the front (on this small screen it shares room with the editor) and photographed.
xdotool windowactivate --sync "$chart"
chart_focused() { has_focus "$chart"; }
wait_until chart_focused
drawn() { import -window "$chart" "$work/screen.png" && [ "$(pixels_of "$work/screen.png" '#1f6fc4')" -gt 50 ]; }
wait_until drawn
both_colours "$work/screen.png" "the chart on the screen"

# Saved as a PNG picture through its save command's key.
xdotool key alt+s
save_dialog() { window_named '^グラフを画像で保存$'; }
wait_until save_dialog
save_dialog_focused() { has_focus "$(save_dialog)"; }
wait_until save_dialog_focused
xdotool key ctrl+a
xdotool type --delay 30 'progress'
xdotool key Return
saved() { [ "$(identify -format %m "$work/progress.png" 2>/dev/null)" = PNG ]; }
wait_until saved
both_colours "$work/progress.png" "the saved picture"

# The editor's bar exit leaves the score view at once, and the chart goes with the editor.
xdotool windowactivate --sync "$editor"
wait_until editor_focused
xdotool key alt+x
chart_gone() { ! xdotool search --onlyvisible --name '^成績グラフ' >/dev/null; }
wait_until chart_gone

xdotool windowactivate --sync "$window"
main_focused() { has_focus "$window"; }
wait_until main_focused
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with $ended_status"
echo "PASS: the score view opened the chart with both series drawn, saved it as PNG and closed it" \
    "with the editor; no chart library before the first chart"
