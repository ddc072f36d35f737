#!/bin/bash
# A wrong answer is heard through a real sound server: a PulseAudio server of the test's own
# plays into a null sink, and the sink's monitor is recorded (parec) and measured (sox) while the
# built program runs a drill on a private X server. The wrong answer must sound, the right one
# must not; the desktop's sound theme and its "event sounds off" setting (GNOME's GSettings,
# kept in a private key file here) must be honoured.
# Usage: e2e_beep.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/drill_session.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
# Everything the server and the program keep or look up stays in this run's folders: the
# server's socket in the runtime folder, where clients look for it by default.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" GSETTINGS_BACKEND=keyfile
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
# Only the beep is listened for: speech, which says the model answer after it, is switched off
# as the learner leaves it switched off.
mkdir -p "$XDG_CONFIG_HOME/lexiwren"
printf '[speech]\non=false\n' >"$XDG_CONFIG_HOME/lexiwren/lexiwren.ini"
mkdir -m 700 "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
# Clients find the server at its default place but never start one of their own: for a user
# who is not root, libpulse would otherwise start a PulseAudio of its own while ours comes up.
echo 'autospawn = no' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf"

start_xvfb

# No configuration but ours (-n): a null sink as the default, the native protocol on the
# default socket. Root needs no --system for a server that only this run talks to.
cat >"$work/server.pa" <<EOF
load-module module-null-sink sink_name=speakers
set-default-sink speakers
load-module module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native
EOF
start_tracked pulseaudio -n -F "$work/server.pa" --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=no 2>"$work/pulseaudio.log"
server_up() { pactl info; }
wait_until server_up
# Every stream that starts playing shows up here as a new sink input.
start_tracked pactl subscribe >"$work/events"
# A client coming and going is an event; once one shows, the subscription is in place.
subscribed() { pactl info && [ -s "$work/events" ]; }
wait_until subscribed
streams_started() { grep -c "'new' on sink-input" "$work/events" || true; }

# Records the sink's monitor into $work/NAME.raw until stop_recording.
record()
{
    start_tracked parec --latency-msec=20 -d speakers.monitor --raw >"$work/$1.raw"
    recorder=${started_pids[-1]}
    # A null sink plays silence when idle, so the first bytes show the recorder is running.
    wait_until test -s "$work/$1.raw"
}
stop_recording()
{
    kill "$recorder"
    wait "$recorder" 2>/dev/null || true
}

# Prints one figure of sox's statistics of a recording ("Maximum amplitude", "Rough frequency").
measure()
{
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1.raw" -n remix 1 stat 2>&1 |
        awk -F: -v what="$2" '{ gsub(/ +/, " ", $1); gsub(/ /, "", $2) } $1 == what { print $2 }'
}
bytes_per_second=$((44100 * 2 * 2))
# A clear sound: the freedesktop bell peaks near 0.3; the null sink's silence is exactly 0.
holds_sound() { awk -v peak="$(measure "$1" 'Maximum amplitude')" 'BEGIN { exit !(peak > 0.05) }'; }
holds_seconds() { [ "$(stat -c %s "$work/$1.raw")" -ge $(($2 * bytes_per_second)) ]; }

# The X11 bell, rung where no sound can be played.
start_tracked "$XBELL_WATCH" >"$work/bells"
bell_watched() { grep -q ready "$work/bells"; }
wait_until bell_watched
bells() { grep -c bell "$work/bells" || true; }

# One drill: a wrong answer recorded as NAME-wrong, then the right one recorded as NAME-right
# until the retry question is up and two seconds are on record, ample for a beep that should
# not be there. EXPECT is "heard" when the wrong answer's sound must come through, "silent"
# otherwise; further arguments are the program's environment. Sets $streams_for_wrong and
# $streams_for_right, the streams the server started for each answer, $bells_rung, the X11
# bells of the whole drill, and $sound_clients, the server's clients after the wrong answer.
drill()
{
    local name=$1 expect=$2 before bells_before
    shift 2
    bells_before=$(bells)
    start_drill "$work" "$program" "$@"
    before=$(streams_started)
    record "$name-wrong"
    drill_answer wrong
    if [ "$expect" = heard ]; then
        wait_until holds_sound "$name-wrong"
    fi
    holds_seconds_after_wrong() { holds_seconds "$name-wrong" 2; }
    wait_until holds_seconds_after_wrong
    stop_recording
    streams_for_wrong=$(($(streams_started) - before))
    sound_clients=$(pactl list clients)

    before=$(streams_started)
    record "$name-right"
    drill_answer apple
    wait_until drill_retry_question
    holds_seconds_after_right() { holds_seconds "$name-right" 2; }
    wait_until holds_seconds_after_right
    stop_recording
    streams_for_right=$(($(streams_started) - before))
    end_drill
    bells_rung=$(($(bells) - bells_before))
}
silent() { [ "$(measure "$1" 'Maximum amplitude')" = 0.000000 ]; }

# The freedesktop theme's bell, as on a desktop with default settings.
drill default heard
[ "$streams_for_wrong" = 1 ] || fail "the wrong answer started $streams_for_wrong sounds, not 1"
holds_sound default-wrong || fail "nothing was heard after the wrong answer"
[ "$streams_for_right" = 0 ] || fail "the right answer started $streams_for_right sounds"
silent default-right || fail "the right answer was not followed by silence"
[ "$bells_rung" = 0 ] || fail "the X11 bell rang as well as the sound"
grep -q 'application.process.binary = "lexiwren"' <<<"$sound_clients" ||
    fail "the sound did not come from the program's own connection to the server"
peak=$(measure default-wrong 'Maximum amplitude')
echo "PASS: a wrong answer sounds the theme's bell (peak $peak), the right one is silent"

# A theme of the user's own whose bell is a 440 Hz tone, easy to tell from the freedesktop
# bell's.
mkdir -p "$XDG_DATA_HOME/sounds/lexiwren-test/stereo"
cat >"$XDG_DATA_HOME/sounds/lexiwren-test/index.theme" <<'EOF'
[Sound Theme]
Name=Lexiwren test
Inherits=freedesktop
Directories=stereo

[stereo]
OutputProfile=stereo
EOF
sox -n -r 44100 -c 2 -b 16 "$XDG_DATA_HOME/sounds/lexiwren-test/stereo/bell.wav" \
    synth 0.4 sine 440 vol 0.5
gsettings set org.gnome.desktop.sound theme-name lexiwren-test
drill themed heard
frequency=$(measure themed-wrong 'Rough frequency')
[ "$streams_for_wrong" = 1 ] && [ "$frequency" -ge 400 ] && [ "$frequency" -le 480 ] ||
    fail "the wrong answer did not sound the theme's 440 Hz bell (heard $frequency Hz)"
echo "PASS: the desktop's sound theme is used (heard $frequency Hz)"

# No theme has a bell (the data folders hold only an empty freedesktop theme): the X11 bell
# rings in its place.
mkdir -p "$work/bare/sounds/freedesktop"
printf '[Sound Theme]\nName=Empty\nDirectories=\n' >"$work/bare/sounds/freedesktop/index.theme"
gsettings reset org.gnome.desktop.sound theme-name
drill bare silent XDG_DATA_DIRS="$work/bare"
[ "$streams_for_wrong" = 0 ] && silent bare-wrong && [ "$bells_rung" = 1 ] ||
    fail "with no theme sound the wrong answer did not ring the X11 bell alone" \
        "($streams_for_wrong sounds, $bells_rung bells)"
echo "PASS: with no theme sound a wrong answer rings the X11 bell"

# Event sounds switched off on the desktop: no sound, and no bell in its place.
gsettings set org.gnome.desktop.sound event-sounds false
drill muted silent
[ "$streams_for_wrong" = 0 ] && silent muted-wrong && [ "$bells_rung" = 0 ] ||
    fail "a wrong answer was heard although event sounds are off" \
        "($streams_for_wrong sounds, $bells_rung bells)"
echo "PASS: with event sounds off a wrong answer is silent"
