#!/bin/bash
# A whole drill in the built program on a private X server, driven as a user drives it: a
# Shift-JIS word list chosen by typing its name, a wrong answer, the retry taken and the retry
# drill answered (a wrong answer there brings a second retry question, which only a retry drill
# can); then a UTF-8 list of LF lines as printf writes it; the program ended with Alt+X. Then each
# score file must hold exactly the one line of its first drill, in its list's encoding and line
# end. Keys are sent only once the window meant for them has the focus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/main_window.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb
day_before=$(date +%Y/%m/%d)

printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"
printf 'apple\nりんご\n\n' >"$work/linux.txt"
cd "$work"
start_program "$program"

# The retry question stands at 400, 440 on the screen.
retry_question() {
    for w in $(xdotool search --onlyvisible --name ''); do
        xdotool getwindowgeometry "$w" | grep -q 'Position: 400,440' && echo "$w" && return 0
    done
    return 1
}
retry_question_focused() { has_focus "$(retry_question)"; }
no_retry_question() { ! retry_question; }

choose_list words.txt
answer wrong
answer APPLE
wait_until retry_question_focused
xdotool key Return
wait_until no_retry_question
focus_main

# The retry drill: a wrong answer and then the right one bring the question once more, which
# they could not have done had the retry been declined. This time it is declined.
answer wrong
answer apple
wait_until retry_question_focused
xdotool key Escape
wait_until no_retry_question
focus_main

# A list from a Linux editor is one pair like any other, not one unanswerable question, and the
# blank line it ends with is no second one.
choose_list linux.txt
answer APPLE
linux_score() { [ -s "$work/linux.scr" ]; }
wait_until linux_score
focus_main
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with an error"

# The line carries the Japanese short date of the day the drill ended; retry drills add none.
line() { printf '%s和英 = 1/1\r\n' "$1" | iconv -f UTF-8 -t CP932 | xxd -p; }
actual=$(xxd -p "$work/words.scr")
[ "$actual" = "$(line "$day_before")" ] || [ "$actual" = "$(line "$(date +%Y/%m/%d)")" ] ||
    fail "score file holds $actual, expected $(line "$day_before")"
utf8_line() { printf '%s和英 = 0/1  ◎\n' "$1" | xxd -p; }
actual=$(xxd -p "$work/linux.scr")
[ "$actual" = "$(utf8_line "$day_before")" ] || [ "$actual" = "$(utf8_line "$(date +%Y/%m/%d)")" ] ||
    fail "UTF-8 score file holds $actual, expected $(utf8_line "$day_before")"
echo "PASS: drill from list to retry drill and its own retry question, score line" \
    "$(iconv -f CP932 -t UTF-8 "$work/words.scr"); UTF-8 LF list, score line $(cat "$work/linux.scr")"
