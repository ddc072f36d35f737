#!/bin/bash
# Lists made by the tools learners use, drilled in the built program on a private X server: an
# Anki "Notes in Plain Text" export (header lines, HTML fields, a tags column), a CSV from a
# Japanese spreadsheet with a header row, and a short EUC-JP list. Every answer is apple: a
# header line asked as a question, or HTML shown and judged raw, would be missed, and the score
# line would not read 0 misses of exactly the list's pairs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/main_window.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb
day_before=$(date +%Y/%m/%d)

printf '#separator:tab\n#html:true\n#tags column:3\n<b>apple</b>\tりんご\tfruit\napple&nbsp;\tアップル<br>（果物）\t\n"<div>apple</div>"\t[sound:apple.mp3]リンゴ\tfood\n' \
    >"$work/deck.txt"
printf '英語,日本語\r\napple,りんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/sheet.csv"
# Too short for uchardet: its Shift-JIS reading opens words with ､.
printf 'apple\nねこ\napple\nいぬ\n' | iconv -f UTF-8 -t EUC-JP >"$work/short.txt"

cd "$work"
start_program "$program"

drill() {
    local list=$1 pairs=$2
    choose_file "$list"
    focus_main
    for _ in $(seq "$pairs"); do
        xdotool type --delay 30 apple
        xdotool key Return
    done
    # A .txt list's score file takes its name; a list of another kind keeps its extension in it.
    case $list in
    *.txt) score="$work/${list%.*}.scr" ;;
    *) score="$work/$list.scr" ;;
    esac
    score_written() { [ -s "$score" ]; }
    wait_until score_written
}

check_score() {
    local file=$1 encode=$2 end=$3 questions=$4 expected actual day
    actual=$(xxd -p "$work/$file" | tr -d '\n')
    for day in "$day_before" "$(date +%Y/%m/%d)"; do
        expected=$(printf "%s和英 = 0/%s  ◎$end" "$day" "$questions" | eval "$encode" | xxd -p | tr -d '\n')
        [ "$actual" = "$expected" ] && return 0
    done
    fail "$file holds $actual, expected $expected"
}

drill deck.txt 3
check_score deck.scr "cat" '\n' 3
drill sheet.csv 1
check_score sheet.csv.scr "iconv -f UTF-8 -t CP932" '\r\n' 1
drill short.txt 2
# Read as EUC-JP, its score file is UTF-8; read as Shift-JIS it would be CP932 with CR LF.
check_score short.scr "cat" '\n' 2

xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with an error"
echo "PASS: an Anki text export, a CSV with a header row and a short EUC-JP list drilled" \
    "exactly their words"
