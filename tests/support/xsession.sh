# Sourced by the end-to-end scripts: a private X server (and D-Bus session) for one test run,
# stopped by process id when the script exits, however it exits.

started_pids=()
declare -A started_commands=()

# The program's settings and records are the run's own, in a folder that goes with the run: the
# user's own are neither read nor changed, and no run starts from what another left behind.
run_home=$(mktemp -d)
export XDG_CONFIG_HOME="$run_home/config" XDG_DATA_HOME="$run_home/data"

stop_started()
{
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[i]}" 2>/dev/null || true
    done
    for pid in "${started_pids[@]}"; do
        # Give each a moment to go, then insist.
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    started_pids=()
    rm -rf "$run_home"
}

fail()
{
    echo "FAIL: $*" >&2
    report_started >&2
    exit 1
}

# What a failure leaves to go on: each process this run started, whether it is still there, and
# where the program under test stands (its threads' stacks, where a debugger is at hand). A window
# that never comes is told apart from a program that died or one that waits on something.
report_started()
{
    local pid
    for pid in "${started_pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            echo "running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        else
            echo "ended: $pid ${started_commands[$pid]:-}"
        fi
    done
    if [ -n "${DISPLAY:-}" ]; then
        local id
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            echo "window shown: $id '$(xdotool getwindowname "$id" 2>/dev/null)'"
        done
    fi
    [ -n "${app_pid:-}" ] && kill -0 "$app_pid" 2>/dev/null && command -v gdb >/dev/null &&
        timeout 60 gdb -p "$app_pid" -batch -nx -ex 'thread apply all bt 12' 2>/dev/null |
        grep -E '^(Thread|#)' | head -n 120
    return 0
}

# Runs "$@" in the background and remembers it for stop_started.
start_tracked()
{
    "$@" &
    started_pids+=($!)
    started_commands[$!]="$*"
}

# Starts Xvfb on a display number nobody uses (the server picks it) and exports DISPLAY. The
# screen is 1024x768 unless another size (WIDTHxHEIGHT) is given.
start_xvfb()
{
    local fifo size=${1:-1024x768}
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    started_pids+=($!)
    started_commands[$!]=Xvfb
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$number"
}

# Starts openbox, which frames, places and focuses windows as a desktop does, with its settings
# under the folder given as its home, and waits until it manages the screen.
start_window_manager()
{
    start_tracked env HOME="$1" openbox
    wait_until window_manager_running
}

window_manager_running()
{
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

# Polls a command until it succeeds. The limit only turns a state that never comes into a
# failure; it is far beyond what a slow, loaded machine needs to get there.
wait_until()
{
    for _ in $(seq 600); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.1
    done
    fail "timed out waiting for: $*"
}

# True when window $1 has the keyboard focus, so that keys sent now reach it and not the window
# that had it before.
has_focus()
{
    [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$1" ]
}

# Waits until a window whose title matches the regular expression exists; prints its id.
wait_for_window()
{
    local title=$1 seconds=${2:-30} id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --name "$title" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits until process $1 has ended; its status is left in $ended_status.
wait_for_exit()
{
    local pid=$1 seconds=${2:-10}
    for _ in $(seq $((seconds * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            ended_status=0
            wait "$pid" || ended_status=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Starts a private D-Bus session bus and exports its address.
start_session_bus()
{
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" 2>/dev/null &
    started_pids+=($!)
    started_commands[$!]=dbus-daemon
    local address
    read -r -t 20 address <"$fifo" || fail "dbus-daemon did not start"
    rm -f "$fifo"
    export DBUS_SESSION_BUS_ADDRESS=$address
}

# Starts the accessibility bus on the session bus; it puts its socket under XDG_RUNTIME_DIR,
# which must be private to this run.
start_accessibility_bus()
{
    [ -d "${XDG_RUNTIME_DIR:-}" ] || fail "XDG_RUNTIME_DIR must be a folder of this run"
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
    started_pids+=($!)
    started_commands[$!]=at-spi-bus-launcher
    for _ in $(seq 200); do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "the accessibility bus did not start"
}

# Until a learner has chosen a word list, the open dialogs start among the starter lists. A script
# that picks a list of its own by name in the folder the program starts in plays a learner who has
# chosen lists before. Settings go to FOLDER/config unless the script keeps them elsewhere.
learner_has_chosen_lists()
{
    export XDG_CONFIG_HOME=${XDG_CONFIG_HOME:-$1/config}
    local settings="$XDG_CONFIG_HOME/lexiwren/lexiwren.ini"
    mkdir -p "$XDG_CONFIG_HOME/lexiwren"
    grep -qx '\[wordlists\]' "$settings" 2>/dev/null ||
        printf '[wordlists]\nchosen=true\n' >>"$settings"
}
