#!/bin/bash
# English is heard through a real sound server: a PulseAudio server of the test's own plays into
# a null sink whose monitor is recorded (parec) and measured (sox) while the built program runs
# drills on a private X server. An English prompt must be heard as it appears, a Japanese prompt
# must be silent, and speech switched off (Alt+V, remembered for the next run) must be silent.
# Until the first word is said no speech library is loaded.
# Usage: e2e_speech.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/drill_session.sh"
source "$here/support/null_sink.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
echo 'autospawn = no' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"
# The wrong answer's beep is not what is listened for here.
export CANBERRA_DRIVER=null

start_xvfb

start_null_sink

peak()
{
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1.raw" -n remix 1 stat 2>&1 |
        awk -F: '{ gsub(/ +/, " ", $1); gsub(/ /, "", $2) } $1 == "Maximum amplitude" { print $2 }'
}
# The null sink's silence is exactly 0.
holds_sound() { awk -v peak="$(peak "$1")" 'BEGIN { exit !(peak > 0.02) }'; }
holds_two_seconds() { [ "$(stat -c %s "$work/$1.raw")" -ge $((2 * 44100 * 2 * 2)) ]; }
silent_for_two_seconds()
{
    wait_until holds_two_seconds "$1"
    [ "$(peak "$1")" = 0.000000 ]
}
speech_loaded() { grep -qE 'libQt6TextToSpeech|liblexiwren_speech|libflite' "/proc/$drill_pid/maps"; }

# Starts the program in the work folder; leaves its pid and main window in $drill_pid and
# $drill_window.
start_program()
{
    learner_has_chosen_lists "$work"
    pushd "$work" >/dev/null
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
    drill_pid=${started_pids[-1]}
    popd >/dev/null
    wait_until drill_main_window
    drill_window=$(drill_main_window)
    ! speech_loaded || fail "a speech library is loaded before any word was said"
}
# Opens words.txt through the direction button at X offset $1 of the main window (171 英→和,
# 285 和→英); returns once the first prompt is up.
open_list()
{
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drill_window")"
    xdotool mousemove $((X + $1)) $((Y + 13)) click 1
    wait_until drill_open_dialog
    wait_until drill_open_dialog_focused
    xdotool type --delay 30 'words.txt'
    xdotool key Return
    wait_until drill_caption_is "$work/words.txt"
}
end_program()
{
    xdotool windowfocus --sync "$drill_window"
    xdotool key alt+x
    wait_for_exit "$drill_pid" 10 || fail "Alt+X did not end the program"
    [ "$ended_status" = 0 ] || fail "the program ended with status $ended_status"
}
printf 'apple\r\nりんご\r\n' | iconv -f UTF-8 -t CP932 >"$work/words.txt"

# 英→和: the prompt is heard as it shows.
start_program
record eiwa
open_list 171
wait_until holds_sound eiwa
stop_recording
speech_loaded || fail "English was heard but no speech library is loaded"
echo "PASS: the English prompt is heard (peak $(peak eiwa))"
end_program
! grep -q '^\[speech\]' "$XDG_CONFIG_HOME/lexiwren/lexiwren.ini" || fail "a setting was written unasked"

# 和→英: the Japanese prompt is silent.
start_program
record waei
open_list 285
silent_for_two_seconds waei || fail "the Japanese prompt was not silent (peak $(peak waei))"
stop_recording
echo "PASS: the Japanese prompt is silent"
end_program

# Switched off with Alt+V: the English prompt is silent, in this run and in the next.
start_program
xdotool windowfocus --sync "$drill_window"
xdotool key alt+v
switched_off() { grep -qx 'on=false' "$XDG_CONFIG_HOME/lexiwren/lexiwren.ini"; }
wait_until switched_off
for run in off remembered; do
    [ "$run" = off ] || start_program
    record "$run"
    open_list 171
    silent_for_two_seconds "$run" || fail "speech switched off was heard ($run, peak $(peak "$run"))"
    stop_recording
    ! speech_loaded || fail "speech switched off loaded a speech library ($run)"
    end_program
done
echo "PASS: speech switched off is silent, and stays off in the next run"
