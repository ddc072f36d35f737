# Sourced after xsession.sh: a Wayland compositor of the test's own. weston runs as a window of
# the private X server, so xdotool's keys and clicks reach it as a user's would, and what it
# shows can be read back with a screenshot of that window.

# Starts weston on the X server, its socket in a private XDG_RUNTIME_DIR, with a plain
# background, no panel and no on-screen keyboard; exports WAYLAND_DISPLAY and leaves weston's X
# window in $weston_window and $compositor_window. The output is WIDTHxHEIGHT; further arguments
# go to weston.
start_weston()
{
    local folder=$1 width=$2 height=$3
    shift 3
    [ -d "${XDG_RUNTIME_DIR:-}" ] || fail "XDG_RUNTIME_DIR must be a folder of this run"
    cat >"$folder/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
panel-position=none
background-color=0xff203040
locking=false
animation=none
startup-animation=none

[input-method]
path=
INI
    export WAYLAND_DISPLAY=wayland-lexiwren
    start_tracked weston --config="$folder/weston.ini" --backend=x11-backend.so --use-pixman \
        --width="$width" --height="$height" --socket="$WAYLAND_DISPLAY" \
        --log="$folder/weston.log" "$@"
    wait_until weston_listening
    wait_until weston_output_window
    weston_window=$(weston_output_window)
    compositor_window=$weston_window
}

weston_listening() { compositor_listening; }
compositor_listening() { [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; }
weston_output_window() { xdotool search --onlyvisible --class '^Weston Compositor$' | head -1; }

# Starts Debian's own compositor, mutter, nested in the X server, on the session bus the caller
# started; exports WAYLAND_DISPLAY and leaves its X window in $compositor_window. Its output is
# 800x600.
start_mutter()
{
    local folder=$1
    [ -d "${XDG_RUNTIME_DIR:-}" ] || fail "XDG_RUNTIME_DIR must be a folder of this run"
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "mutter needs a session bus of this run"
    export WAYLAND_DISPLAY=wayland-lexiwren
    start_tracked mutter --nested --wayland --no-x11 --wayland-display="$WAYLAND_DISPLAY" \
        >"$folder/mutter.log" 2>&1
    wait_until compositor_listening
    wait_until mutter_output_window
    compositor_window=$(mutter_output_window)
}

# xdotool finds no window by the name mutter gives its own.
mutter_output_window() { xwininfo -root -children | awk '$2 == "\"mutter\":" {print $1; exit}' | grep .; }
