#!/bin/bash
# The drill by ear in the built program, heard through a real sound server (a null sink of the
# test's own, recorded): Alt+L and the list start it, the word is heard as the question comes
# and again with F5, the script types what it heard, and the score file gains a 聞取 line.
# Usage: e2e_listening.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/drill_session.sh"
source "$here/support/sound_session.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The wrong answer's beep is not what is listened for here.
export CANBERRA_DRIVER=null

start_xvfb
start_sound_server
printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"

pushd "$work" >/dev/null
learner_has_chosen_lists "$work"
start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
drill_pid=${started_pids[-1]}
popd >/dev/null
wait_until drill_main_window
drill_window=$(drill_main_window)
xdotool windowfocus --sync "$drill_window"

# Alt+L, then the list chosen in the open dialog: the word is heard as the question comes.
record question
xdotool key alt+l
wait_until drill_open_dialog
wait_until drill_open_dialog_focused
xdotool type --delay 30 'words.txt'
xdotool key Return
wait_until drill_caption_is "$work/words.txt"
wait_until holds_sound question
stop_recording
echo "PASS: the word is heard as the question comes (peak $(peak question))"

# F5 says it again.
xdotool windowfocus --sync "$drill_window"
record again
xdotool key F5
wait_until holds_sound again
stop_recording
echo "PASS: F5 says the word again (peak $(peak again))"

# What was heard is typed; the drill ends without a miss and is scored under its own tag.
drill_answer apple
scored() { iconv -f CP932 -t UTF-8 "$work/words.scr" | grep -qE '聞取 = 0/1  ◎'; }
wait_until scored
echo "PASS: the score file has the drill's 聞取 line"
grep -qP '^apple\tりんご\t聞取\t' "$work/words.hst" || fail "the history has no 聞取 record"
echo "PASS: the history records the pair by ear"

xdotool windowfocus --sync "$drill_window"
xdotool key alt+x
wait_for_exit "$drill_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "the program ended with status $ended_status"
