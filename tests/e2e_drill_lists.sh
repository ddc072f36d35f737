#!/bin/bash
# Every kind of list a learner already has, drilled in the built program on a private X server:
# a UTF-16 list as Notepad saves it ("Unicode", CR LF), an EUC-JP list, a list of tab-parted
# pairs, a CSV export and a kvtml file, each chosen by typing its name and answered right; each
# score file must then hold its one line in the list's own encoding and line end (UTF-8 for
# EUC-JP). A picture
# chosen as a list brings an error box and no question, and no score file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/main_window.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
start_xvfb
day_before=$(date +%Y/%m/%d)

printf '\xff\xfe' >"$work/notepad.txt"
printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t UTF-16LE >>"$work/notepad.txt"
# Two pairs, enough for uchardet to know EUC-JP; both answered apple, whichever comes first.
printf 'apple\nりんご\napple\nリンゴ\n' | iconv -f UTF-8 -t EUC-JP >"$work/old.txt"
printf 'apple\tりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/sheet.txt"
printf '"apple",りんご\n' >"$work/export.csv"
cat >"$work/cards.kvtml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<kvtml version="2.0">
<identifiers>
<identifier id="0"><locale>ja</locale></identifier>
<identifier id="1"><locale>en</locale></identifier>
</identifiers>
<entries>
<entry id="0"><translation id="0"><text>りんご</text></translation><translation id="1"><text>apple</text></translation></entry>
</entries>
</kvtml>
XML
printf '\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0' >"$work/cat.png"

cd "$work"
start_program "$program"

for list in notepad.txt old.txt sheet.txt export.csv cards.kvtml; do
    choose_file "$list"
    focus_main
    # Every question is りんご or リンゴ, and its answer apple.
    pairs=1
    [ "$list" = old.txt ] && pairs=2
    for _ in $(seq "$pairs"); do
        xdotool type --delay 30 apple
        xdotool key Return
    done
    # A .txt list's score file is words.scr; other kinds keep their extension: export.csv.scr.
    case "$list" in
    *.txt) score="$work/${list%.*}.scr" ;;
    *) score="$work/$list.scr" ;;
    esac
    score_written() { [ -s "$score" ]; }
    wait_until score_written
done

# The score line carries the Japanese short date of the day the drill ended.
check_score() {
    local file=$1 encode=$2 end=$3 questions=$4 expected actual day
    actual=$(xxd -p "$work/$file" | tr -d '\n')
    for day in "$day_before" "$(date +%Y/%m/%d)"; do
        expected=$(printf "%s和英 = 0/%s  ◎$end" "$day" "$questions" | eval "$encode" | xxd -p | tr -d '\n')
        [ "$actual" = "$expected" ] && return 0
    done
    fail "$file holds $actual, expected $expected"
}
check_score notepad.scr "{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE; }" '\r\n' 1
# An EUC-JP list's score file is UTF-8: a few EUC-JP lines would read back as Shift-JIS.
check_score old.scr "cat" '\n' 2
check_score sheet.scr "iconv -f UTF-8 -t CP932" '\r\n' 1
check_score export.csv.scr "cat" '\n' 1
check_score cards.kvtml.scr "cat" '\n' 1
# The lists themselves are only read.
[ "$(head -c 2 "$work/notepad.txt" | xxd -p)" = fffe ] || fail "the UTF-16 list was changed"

# A picture: an error box that names it, no question, no score file.
choose_file cat.png
error_box() {
    for w in $(xdotool search --onlyvisible --name '^Lexiwren$'); do
        [ "$w" != "$window" ] && echo "$w" && return 0
    done
    return 1
}
wait_until error_box
xdotool windowfocus --sync "$(error_box)"
xdotool key Return
no_error_box() { ! error_box; }
wait_until no_error_box
focus_main
xdotool type --delay 30 apple
xdotool key Return
[ ! -e "$work/cat.scr" ] && [ ! -e "$work/cat.png.scr" ] || fail "a picture drilled as a list left a score file"

xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with an error"
echo "PASS: UTF-16, EUC-JP, tab-parted, CSV and kvtml lists drilled, each score line in its" \
    "list's encoding; a picture refused with a message"
