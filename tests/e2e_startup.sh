#!/bin/bash
# Starts the built program in a private X server as a user would, checks its window from the
# X server's side, ends it with Alt+X and checks the exit code.
set -euo pipefail
program=$(realpath "$1")
build_dir=$(dirname "$program")

xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT

display_file=$(mktemp)
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$display_file" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$display_file")"
rm -f "$display_file"
echo "X server on $DISPLAY"

export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset QT_QPA_PLATFORM

fail() { echo "FAIL: $*" >&2; exit 1; }

# The fonts must resolve to the IPA faces in a real X window too, not only offscreen.
QT_QPA_PLATFORM=xcb "$build_dir/tests/tst_Mein" fontsResolveToIpaFaces >/tmp/e2e_fonts.$$ 2>&1 \
    || { cat /tmp/e2e_fonts.$$; rm -f /tmp/e2e_fonts.$$; fail "fonts in a real window"; }
rm -f /tmp/e2e_fonts.$$

"$program" &
app_pid=$!

window=$(timeout 20 xdotool search --sync --name "英単語学習 Lexiwren30" | head -1) \
    || fail "no main window appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = "英単語学習 Lexiwren30" ] || fail "title is '$title'"

geometry=$(xwininfo -id "$window")
width=$(awk '/ Width:/ {print $2}' <<<"$geometry")
height=$(awk '/ Height:/ {print $2}' <<<"$geometry")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
[ "$width" = 580 ] && [ "$height" = 350 ] || fail "window is ${width}x${height}"
[ "$left" = $(((1024 - 580) / 2)) ] && [ "$top" = $(((768 - 350) / 2)) ] \
    || fail "window at $left,$top is not centred"

# Without a window manager the focus stays on the root window until it is given.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+x

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "Alt+X did not end the program"
set +e
wait "$app_pid"
status=$?
set -e
app_pid=""
[ "$status" = 0 ] || fail "exit code $status"
echo "PASS: window '$title' ${width}x${height} at $left,$top; Alt+X ended it with code 0"
