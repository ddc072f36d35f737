# Sourced after xsession.sh by the scripts that listen to the program: the null sink of
# null_sink.sh as the one sound server every client of the run talks to, and a measure (sox) of
# what its monitor recorded. Needs $work (the test's folder) and the XDG_RUNTIME_DIR made for it.
source "$(dirname "${BASH_SOURCE[0]}")/null_sink.sh"

# Starts the server and makes it the one every client of the run talks to.
start_sound_server()
{
    mkdir -p "$XDG_RUNTIME_DIR/pulse"
    echo 'autospawn = no' >"$work/client.conf"
    export PULSE_CLIENTCONFIG="$work/client.conf"
    start_null_sink
}

peak()
{
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/$1.raw" -n remix 1 stat 2>&1 |
        awk -F: '{ gsub(/ +/, " ", $1); gsub(/ /, "", $2) } $1 == "Maximum amplitude" { print $2 }'
}
# The null sink's silence is exactly 0.
holds_sound() { awk -v peak="$(peak "$1")" 'BEGIN { exit !(peak > 0.02) }'; }
