# Sourced after xsession.sh by the scripts that listen to the program: a PulseAudio server of the
# test's own, playing into a null sink whose monitor is recorded (parec) and measured (sox). Needs
# $work (the test's folder) and the XDG_RUNTIME_DIR made for it.

# Starts the server and makes it the one every client of the run talks to.
start_sound_server()
{
    mkdir -p "$XDG_RUNTIME_DIR/pulse"
    echo 'autospawn = no' >"$work/client.conf"
    export PULSE_CLIENTCONFIG="$work/client.conf"
    printf '%s\n' 'load-module module-null-sink sink_name=speakers' 'set-default-sink speakers' \
        "load-module module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" \
        >"$work/server.pa"
    start_tracked pulseaudio -n -F "$work/server.pa" --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no 2>"$work/pulseaudio.log"
    wait_until pactl info
}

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
peak()
{
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1.raw" -n remix 1 stat 2>&1 |
        awk -F: '{ gsub(/ +/, " ", $1); gsub(/ /, "", $2) } $1 == "Maximum amplitude" { print $2 }'
}
# The null sink's silence is exactly 0.
holds_sound() { awk -v peak="$(peak "$1")" 'BEGIN { exit !(peak > 0.02) }'; }
