#!/bin/bash
# The built program as an X11 client of a window manager that publishes no frame sizes: weston's,
# through Xwayland, which draws a wide shadow around the frame. Qt's frame figure there holds the
# shadow, and taking it off the outer 580 x 350 cut off the End button and the counter; the main
# window must keep a client area of 580 x 350 once it is framed.
# Usage: e2e_frame_unpublished.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
source "$here/support/wayland_session.sh"
program=$(realpath "$1")

work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
outer_display=$DISPLAY
start_weston "$work" 1000 700 --xwayland
xwayland_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log"; }
wait_until xwayland_display
inner_display=$(xwayland_display)

cd "$work"
start_tracked env -u WAYLAND_DISPLAY DISPLAY="$inner_display" QT_QPA_PLATFORM=xcb \
    LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 "$program"

# Queries go to Xwayland, where the program's windows are; keys go to weston's window on the
# outer server, as a user's do.
inner() { DISPLAY="$inner_display" "$@"; }
main_window() { inner xdotool search --onlyvisible --name '英単語学習' | head -1; }
wait_until main_window
window=$(main_window)
supported=$(inner xprop -root _NET_SUPPORTED)
! grep -q _NET_FRAME_EXTENTS <<<"$supported" ||
    fail "the window manager publishes frame sizes; this test needs one that does not"
framed() { ! inner xwininfo -id "$window" -tree | grep -q 'Parent window id: .*(the root window)'; }
wait_until framed
main_focused() { [ "$(inner xdotool getwindowfocus)" = "$window" ]; }
wait_until main_focused

# The frame's arrival is noticed at the window's next events; once the editor, opened with
# Alt+E, is up, the main window has had them.
xdotool mousemove --window "$weston_window" 990 690
xdotool key alt+e
editor() { inner xdotool search --onlyvisible --class '^lexiwren$' | grep -vx "$window" | head -1; }
wait_until editor
client=$(inner xwininfo -id "$window" | awk '/ Width:/ {w=$2} / Height:/ {h=$2} END {print w "x" h}')
[ "$client" = 580x350 ] || fail "the main window's client area is $client, not 580x350"
echo "PASS: under a window manager that publishes no frame sizes the client area stays 580x350"
