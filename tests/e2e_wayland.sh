#!/bin/bash
# The built program as a native Wayland client, in a compositor of the test's own (weston,
# running as a window of a private X server so that xdotool's keys and clicks reach it): a drill
# to its score line, then the editor, which must stay above the main window when the main window
# is clicked, while the answer box takes no keys. The program's side of the Wayland protocol is
# logged (WAYLAND_DEBUG) to show the editor's surface tied to the main window's.
# The program types through Qt's compose input method here: Qt 6.4's own Wayland input method
# code crashes on a file dialog under a compositor without an input seat (weston run headless),
# and typing through fcitx5 has a test of its own (e2e_input_method_wayland).
# Under weston, or with "mutter" after the program under Debian's own compositor, nested.
# Usage: e2e_wayland.sh PROGRAM [weston|mutter]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/wayland_session.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
start_session_bus
start_accessibility_bus
# An output too small for the two windows side by side: wherever the compositor puts them, the
# editor covers part of the main window.
if [ "${2:-weston}" = mutter ]; then
    start_mutter "$work"
else
    start_weston "$work" 720 620
fi

cd "$work"
# No sound server answers, so a wrong answer finds nothing to play.
start_tracked env LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=wayland \
    QT_IM_MODULE=compose QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=1 \
    CANBERRA_DRIVER=pulse PULSE_SERVER="unix:$work/no-server" "$program" 2>"$work/protocol.log"
pid=${started_pids[-1]}
/usr/bin/python3 "$here/support/check_wayland_editor.py" "$pid" "$work" "$compositor_window" \
    "$work/protocol.log" || fail "the program in a Wayland compositor"
kill -0 "$pid" 2>/dev/null || fail "the program ended on its own"
echo "PASS: under Wayland the editor stays above the main window and the answer box takes no keys"
