#!/bin/bash
# A wrong answer with no sound server to play it: the X11 bell rings in its place, and the model
# answer is shown at once, also when the server is there but never answers (a hung server holds
# a connection for half a minute). The program still ends at once with Alt+X.
# Usage: e2e_beep_fallback.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/drill_session.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export GSETTINGS_BACKEND=keyfile
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
start_session_bus
start_accessibility_bus
start_tracked "$XBELL_WATCH" >"$work/bells"
bell_watched() { grep -q ready "$work/bells"; }
wait_until bell_watched
bells() { grep -c bell "$work/bells" || true; }

# The model answer, read as a screen reader reads it. A user interface held up by the sound
# would show it only when the server gives up, long after this wait.
model_answer_shown()
{
    /usr/bin/python3 "$here/support/wait_for_label.py" "$drill_pid" '( apple )' 10 ||
        fail "the model answer was not shown after the wrong answer ($1)"
}

# Only libcanberra's PulseAudio driver, so that a sound card on the machine running the test
# cannot play the beep through ALSA instead. The server named does not exist.
environment=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 CANBERRA_DRIVER=pulse)
start_drill "$work" "$program" "${environment[@]}" PULSE_SERVER="unix:$work/no-server"
drill_answer wrong
model_answer_shown "no sound server"
rang() { [ "$(bells)" -ge 1 ]; }
wait_until rang
drill_answer apple
wait_until drill_retry_question
end_drill
[ "$(bells)" = 1 ] || fail "the X11 bell rang $(bells) times for one wrong answer"
echo "PASS: with no sound server the wrong answer rings the X11 bell and shows the model answer"

# A server that takes connections and never answers them.
start_tracked /usr/bin/python3 -c '
import signal, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
signal.pause()' "$work/hung-server"
wait_until test -S "$work/hung-server"
start_drill "$work" "$program" "${environment[@]}" PULSE_SERVER="unix:$work/hung-server"
drill_answer wrong
model_answer_shown "hung sound server"
drill_answer apple
wait_until drill_retry_question
end_drill
echo "PASS: a sound server that never answers holds up neither the model answer nor the end"
