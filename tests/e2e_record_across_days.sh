#!/bin/bash
# The learner's record in the built program over days, on a fixed clock (libfaketime) and a
# private X server: a list drilled, one side of a pair edited in another editor, drilled two days
# later keeps that pair's box under its new text; a drill with the clock a year ahead, then one
# with the clock right, makes a miss due tomorrow; a CSV list beside keeps a record of its own.
# Every English side is "kitchen", so the script need not know the order of the deal.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")
command -v faketime >/dev/null || { echo "SKIP: faketime is not installed"; exit 77; }

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb

list() { printf '%s' "$1" | iconv -f UTF-8 -t CP932 >"$work/words.txt"; }
list $'kitchen\r\n台所\r\nkitchen\r\n厨房\r\n'
printf 'kitchen,台所\n' >"$work/words.csv"
cd "$work"
learner_has_chosen_lists "$work"

main_window() { xdotool search --onlyvisible --name '英単語学習' | head -1; }
open_dialog() { xdotool search --onlyvisible --name '^開く$' | head -1; }
open_dialog_focused() { has_focus "$(open_dialog)"; }
caption_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
question() { xdotool search --onlyvisible --name '^lexiwren$' | head -1; }
question_focused() { has_focus "$(question)"; }
no_question() { [ -z "$(question)" ]; }
answer() {
    xdotool type --delay 30 "$1"
    xdotool key Return
}
# The record's line of a pair in 和英: box, last drilled, due.
record() { awk -F'\t' -v j="$1" '$2 == j && $3 == "和英" { print $4, $7, $8 }' "$work/words.hst"; }

# Starts the program with its clock at the day given, and opens the list through 和→英.
start_on() {
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 FAKETIME_DONT_FAKE_MONOTONIC=1 \
        faketime "$1 10:00:00" "$program"
    app_pid=${started_pids[-1]}
    wait_until main_window
    window=$(main_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    open_list "${2:-words.txt}"
}
open_list() {
    xdotool mousemove $((X + 285)) $((Y + 13)) click 1
    wait_until open_dialog_focused
    xdotool type --delay 30 "$1"
    xdotool key Return
    wait_until caption_is "$work/$1"
    xdotool windowfocus --sync "$window"
}
# Answers the drill's two questions, the first one wrong once when asked; a miss brings the
# retry question, declined. Waits for the history the drill's end writes.
drill() {
    local before
    before=$(cat "$work/words.hst" 2>/dev/null || true)
    [ "${1:-}" = miss ] && answer wrong
    answer kitchen
    answer kitchen
    if [ "${1:-}" = miss ]; then
        wait_until question_focused
        xdotool key Escape
        wait_until no_question
        xdotool windowfocus --sync "$window"
    fi
    history_changed() { [ "$(cat "$work/words.hst" 2>/dev/null)" != "$before" ]; }
    wait_until history_changed
}
stop() {
    xdotool key alt+x
    wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
    [ "$ended_status" = 0 ] || fail "the program ended with an error"
}

start_on 2027-03-01
drill
[ "$(record 台所)" = "2 2027-03-01 2027-03-03" ] || fail "first drill: $(cat words.hst)"
stop

# 台所 becomes キッチン in another editor; two days later both pairs are due.
list $'kitchen\r\nキッチン\r\nkitchen\r\n厨房\r\n'
start_on 2027-03-03
drill
[ "$(record キッチン)" = "3 2027-03-03 2027-03-07" ] ||
    fail "the edited pair did not keep its box: $(cat words.hst)"
[ -z "$(record 台所)" ] || fail "the record stayed under the old text: $(cat words.hst)"
[ "$(record 厨房)" = "3 2027-03-03 2027-03-07" ] || fail "厨房: $(cat words.hst)"
stop

# A drill with the clock a year ahead, one miss.
start_on 2028-03-07
drill miss
stop
# With the clock right again everything is due, and dated from today.
start_on 2027-03-08
drill miss
records="$(record キッチン); $(record 厨房)"
case "$records" in
"1 2027-03-08 2027-03-09; "* | *"; 1 2027-03-08 2027-03-09") ;;
*) fail "after the clock ahead: $records" ;;
esac
grep -q '2028-' words.hst && fail "dates of the clock ahead are left: $(cat words.hst)"

# The CSV list beside has a record of its own; the .txt list's files are untouched.
scores=$(cat words.scr)
history=$(cat words.hst)
open_list words.csv
answer kitchen
csv_recorded() { [ -s "$work/words.csv.scr" ] && [ -s "$work/words.csv.hst" ]; }
wait_until csv_recorded
[ "$(cat words.scr)" = "$scores" ] || fail "the CSV list's drill went into words.scr"
[ "$(cat words.hst)" = "$history" ] || fail "the CSV list's drill went into words.hst"
stop
echo "PASS: an edited pair kept its box; a clock a year ahead left a miss due tomorrow;" \
    "words.csv kept its own record"
