# Run as the unprivileged test user: a D-Bus session with the accessibility bus, fcitx5 with
# Mozc as the active input method, the program, and the check that types into it.
# With "wayland" the program runs in a Wayland compositor of its own (weston in the X server),
# and the session names the input method as a desktop session does, leaving the program to
# choose Qt's module for it.
# Usage: bash input_method_session.sh HOME PROGRAM [wayland]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xsession.sh"
source "$here/wayland_session.sh"
trap stop_started EXIT
export HOME=$1 XDG_CONFIG_HOME=$1/.config XDG_RUNTIME_DIR=$1/runtime
program=$2
platform=${3:-xcb}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
# Mozc is the group's input method and is on in every new input context, as a Japanese user
# sets it up.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Behavior]
ActiveByDefault=True
CONFIG

start_session_bus
start_accessibility_bus
# Started here rather than on the first key, which it would otherwise let through unconverted
# while it comes up.
start_tracked /usr/lib/mozc/mozc_server >"$HOME/mozc.log" 2>&1
for _ in $(seq 200); do [ -e "$XDG_CONFIG_HOME/mozc/.session.ipc" ] && break; sleep 0.1; done
[ -e "$XDG_CONFIG_HOME/mozc/.session.ipc" ] || fail "Mozc's server did not come up"
# Its log goes to a file: Mozc's server, which it starts, outlives it and keeps its outputs.
start_tracked fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,mozc,xcb,classicui \
    >"$HOME/fcitx5.log" 2>&1
for _ in $(seq 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null |
        grep -q 'boolean true' && break
    sleep 0.1
done

cd "$HOME"
keyboard=()
if [ "$platform" = wayland ]; then
    start_weston "$HOME" 800 600
    keyboard=("$weston_window")
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=wayland \
        GTK_IM_MODULE=fcitx XMODIFIERS=@im=fcitx QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
else
    start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 QT_IM_MODULE=fcitx \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
fi
pid=${started_pids[-1]}
/usr/bin/python3 "$here/check_input_method.py" "$pid" "$HOME" "${keyboard[@]}" ||
    { tail -n 20 "$HOME/fcitx5.log"; fail "typing Japanese through the input method"; }
wait_for_exit "$pid" 10 || fail "the program did not end"
[ "$ended_status" -eq 0 ] || fail "the program exited with $ended_status"
