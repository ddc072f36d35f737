#!/bin/bash
# An Anki deck drilled in the built program: its note's recording (a 1 kHz tone, Ogg Vorbis) is
# heard in place of the voice when the English prompt shows, and again as the model answer after
# a miss in the 和→英 drill; the drill ends with its score line beside the deck. Heard through a
# PulseAudio server of the test's own playing into a null sink whose monitor is recorded; a
# recording is told from the voice by how much of the sound lies around 1 kHz. Nothing of the
# deck's libraries is loaded before a deck is opened.
# Usage: e2e_anki_deck.sh PROGRAM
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
learner_has_chosen_lists "$work"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
echo 'autospawn = no' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"
export CANBERRA_DRIVER=null

sox -n -r 44100 -c 1 "$work/tone.ogg" synth 1.5 sine 1000 vol 0.6
python3 "$here/support/make_anki_deck.py" "$work/deck.apkg" 'apple[sound:apple.ogg]' \
    '<b>りんご</b>' apple.ogg "$work/tone.ogg"
rm "$work/tone.ogg"
deck_sum=$(sha256sum <"$work/deck.apkg")

start_xvfb
start_null_sink

rms()
{
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1.raw" -n remix 1 "${@:2}" stat 2>&1 |
        awk -F: '{ gsub(/ +/, " ", $1); gsub(/ /, "", $2) } $1 == "RMS amplitude" { print $2 }'
}
holds_sound() { awk -v rms="$(rms "$1")" 'BEGIN { exit !(rms > 0.05) }'; }
# The tone has nearly all its energy within 100 Hz of 1 kHz; a voice has little of it there.
is_the_tone()
{
    awk -v all="$(rms "$1")" -v band="$(rms "$1" bandpass 1000 100h)" \
        'BEGIN { exit !(all > 0 && band / all > 0.8) }'
}
holds_seconds() { [ "$(stat -c %s "$work/$1.raw")" -ge $(($2 * 44100 * 2 * 2)) ]; }
deck_libraries_loaded() { grep -qE 'liblexiwren_anki|libzip|libsqlite3' "/proc/$drill_pid/maps"; }

start_program()
{
    pushd "$work" >/dev/null
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"
    drill_pid=${started_pids[-1]}
    popd >/dev/null
    wait_until drill_main_window
    drill_window=$(drill_main_window)
    ! deck_libraries_loaded || fail "a library of the deck reader is loaded at start-up"
}
open_deck()
{
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$drill_window")"
    xdotool mousemove $((X + $1)) $((Y + 13)) click 1
    wait_until drill_open_dialog
    wait_until drill_open_dialog_focused
    xdotool type --delay 30 'deck.apkg'
    xdotool key Return
    wait_until drill_caption_is "$work/deck.apkg"
    xdotool windowfocus --sync "$drill_window"
}

# 英→和: the deck's recording is heard as the prompt shows.
start_program
record eiwa
open_deck 171
deck_libraries_loaded || fail "the deck was read but its reader is not loaded"
wait_until holds_sound eiwa
wait_until holds_seconds eiwa 3
stop_recording
is_the_tone eiwa || fail "the prompt was not the deck's recording (rms $(rms eiwa), around 1 kHz $(rms eiwa bandpass 1000 100h))"
echo "PASS: the English prompt is the deck's recording"
xdotool key alt+x
wait_for_exit "$drill_pid" 10 || fail "Alt+X did not end the program"

# 和→英: a miss says the model answer with the recording; the right answer ends the drill.
start_program
open_deck 285
record miss
drill_answer wrong
wait_until holds_sound miss
wait_until holds_seconds miss 3
stop_recording
is_the_tone miss || fail "the model answer was not the deck's recording"
echo "PASS: the model answer after a miss is the deck's recording"
drill_answer apple
wait_until drill_retry_question
score_written() { ls "$work"/deck*.scr >/dev/null 2>&1; }
wait_until score_written
end_drill
[ "$(sha256sum <"$work/deck.apkg")" = "$deck_sum" ] || fail "the deck was changed"
ls "$work" | grep -qvE '^(deck\.apkg|deck.*\.(scr|hst)|home|runtime|config|client\.conf|server\.pa|pulseaudio\.log|eiwa\.raw|miss\.raw)$' &&
    fail "something was unpacked beside the deck: $(ls "$work")"
echo "PASS: the deck drilled to its end, its score line beside it, nothing unpacked"
