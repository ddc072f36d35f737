#!/bin/bash
# The dictionaries Debian installs, in the built program on a private X server: the
# pronunciation of the English word shown after it is answered, the Japanese-English
# dictionary's hint for a right meaning that is not the list's, F2 counting that miss as right
# (the score line a perfect one, no retry question), and a list line with alternatives taking
# either. Labels are read as a screen reader reads them.
# Usage: e2e_dictionary.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/main_window.sh"
program=$(realpath "$1")

for file in freedict-eng-jpn.index freedict-eng-jpn.dict.dz freedict-jpn-eng.index \
    freedict-jpn-eng.dict.dz; do
    if [ ! -f "/usr/share/dictd/$file" ]; then
        echo "SKIP: dict-freedict-eng-jpn and dict-freedict-jpn-eng are not installed"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
start_session_bus
start_accessibility_bus

printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/apple.txt"
printf 'big\r\n大きい\r\n' | iconv -f UTF-8 -t CP932 >"$work/big.txt"
printf 'big / large\r\n大きい\r\n' | iconv -f UTF-8 -t CP932 >"$work/either.txt"
cd "$work"
start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 CANBERRA_DRIVER=null \
    PULSE_SERVER="unix:$work/no-server"
retry_question() {
    for w in $(xdotool search --onlyvisible --name ''); do
        xdotool getwindowgeometry "$w" | grep -q 'Position: 400,440' && return 0
    done
    return 1
}

label_shown() {
    /usr/bin/python3 "$here/support/wait_for_label.py" "$app_pid" "$1" 20 ||
        fail "the label '$1' was not shown ($2)"
}
# The score file's one line, from its date to the count of misses and questions (a perfect
# score is marked after it).
score_is() {
    [ -f "$work/$1" ] && [ "$(wc -l <"$work/$1")" = 1 ] &&
        iconv -f CP932 -t UTF-8 "$work/$1" | grep -q "^$(date +%Y/%m/%d)和英 = $2"
}

# The English answered, with the dictionary's transcription.
choose_list apple.txt
answer apple
label_shown 'apple  /ˈæp.əl/' 'pronunciation after the answer'
wait_until score_is apple.scr 0/1
echo "PASS: the dictionary's IPA is shown for apple"

# large for 大きい where the list says big: the Japanese-English dictionary's hint, and F2.
choose_list big.txt
answer large
label_shown '辞書では「large」も 大きい の意味です（F2 それも正解）' 'hint of a fair miss'
xdotool key F2
wait_until score_is big.scr 0/1
retry_question && fail "a miss taken back with F2 still offered a retry"
echo "PASS: the dictionary's hint and F2 make a perfect score line"

# Either answer of a line with alternatives.
choose_list either.txt
answer large
wait_until score_is either.scr 0/1
echo "PASS: big / large accepts large"

focus_main
xdotool key alt+x
wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with status $ended_status"
