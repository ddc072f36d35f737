#!/bin/bash
# The history beside a word list in the built program on a private X server: a drill of two
# pairs with one miss leaves words.hst with both pairs in different boxes; when one of them is
# due again (its due day set back in the file, as time would bring it) and the other is not, the
# list opened again asks whether to drill only the due pair, and Enter deals it alone.
# Both pairs are answered "apple", so the script need not know the order of the deal.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb

printf 'apple\r\nりんご\r\napple\r\n林檎\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"
cd "$work"
learner_has_chosen_lists "$work"
start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
app_pid=${started_pids[-1]}

main_window() { xdotool search --onlyvisible --name '英単語学習' | head -1; }
wait_until main_window
window=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
focus_main() { xdotool windowfocus --sync "$window"; }
open_dialog() { xdotool search --onlyvisible --name '^開く$' | head -1; }
open_dialog_focused() { has_focus "$(open_dialog)"; }
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
# The program's questions carry the application's title.
question() { xdotool search --onlyvisible --name '^lexiwren$' | head -1; }
question_focused() { has_focus "$(question)"; }
no_question() { [ -z "$(question)" ]; }
answer() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}
# Opens the list through 和→英, the third picture button.
open_list() {
    xdotool mousemove $((X + 285)) $((Y + 13)) click 1
    wait_until open_dialog_focused
    xdotool type --delay 30 words.txt
    xdotool key Return
}

open_list
wait_until caption_is "$work/words.txt"
focus_main
answer wrong
answer apple
answer apple
wait_until question_focused
history_written() { [ -s "$work/words.hst" ]; }
history_written || fail "no history beside the list when the retry question came"
xdotool key Escape
wait_until no_question
focus_main

# Both pairs, in 和英, in boxes 1 (missed) and 2 (right at the first attempt).
boxes=$(awk -F'\t' 'NR > 1 && $3 == "和英" { print $4 }' "$work/words.hst" | sort | tr '\n' ' ')
[ "$boxes" = "1 2 " ] || fail "history boxes are '$boxes': $(cat "$work/words.hst")"
grep -q $'^apple\tりんご\t和英\t' "$work/words.hst" || fail "りんご missing from the history"
grep -q $'^apple\t林檎\t和英\t' "$work/words.hst" || fail "林檎 missing from the history"

# The missed pair comes due: its next day goes back into the past.
awk -F'\t' -v OFS='\t' 'NR > 1 && $4 == 1 { $8 = "2000-01-01" } { print }' "$work/words.hst" \
    >"$work/words.new" && mv "$work/words.new" "$work/words.hst"
open_list
wait_until question_focused
xdotool key Return
wait_until no_question
focus_main
answer apple
two_lines() { [ "$(wc -l <"$work/words.scr")" = 2 ]; }
wait_until two_lines
# The review drill asked one question, without a miss, and updated the history like any drill.
tail -1 "$work/words.scr" | iconv -f CP932 -t UTF-8 | grep -q '和英 = 0/1  ◎' ||
    fail "the review drill's score line is $(tail -1 "$work/words.scr" | iconv -f CP932 -t UTF-8)"
due_again() { ! grep -q '2000-01-01' "$work/words.hst"; }
wait_until due_again
focus_main
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with an error"
echo "PASS: history beside the list after a drill with one miss, boxes $boxes; review of the due pair"
