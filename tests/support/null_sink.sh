# Sourced after xsession.sh, with $work set: a PulseAudio server of the test's own whose default
# sink is a null sink, and a recorder of that sink's monitor, so what the program plays can be
# measured. The server and the recorder are stopped by stop_started.

# Starts the server (its socket in $XDG_RUNTIME_DIR/pulse) and waits until it answers.
start_null_sink()
{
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
