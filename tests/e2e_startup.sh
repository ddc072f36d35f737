#!/bin/bash
# Starts the built program in a private X server as a user would, checks its window from the
# X server's side, ends it with Alt+X and checks the exit code.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")
build_dir=$(dirname "$program")

trap stop_started EXIT
start_xvfb
echo "X server on $DISPLAY"

export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
unset QT_QPA_PLATFORM

# The fonts must resolve to the IPA faces in a real X window too, not only offscreen.
fonts_log=$(mktemp)
QT_QPA_PLATFORM=xcb "$build_dir/tests/tst_Mein" fontsResolveToIpaFaces >"$fonts_log" 2>&1 ||
    { cat "$fonts_log"; rm -f "$fonts_log"; fail "fonts in a real window"; }
rm -f "$fonts_log"

start_tracked "$program"
app_pid=${started_pids[-1]}

window=$(wait_for_window "英単語学習 Lexiwren30" 20) || fail "no main window appeared"
title=$(xdotool getwindowname "$window")
[ "$title" = "英単語学習 Lexiwren30" ] || fail "title is '$title'"

geometry=$(xwininfo -id "$window")
width=$(awk '/ Width:/ {print $2}' <<<"$geometry")
height=$(awk '/ Height:/ {print $2}' <<<"$geometry")
left=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
top=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
[ "$width" = 580 ] && [ "$height" = 350 ] || fail "window is ${width}x${height}"
[ "$left" = $(((1024 - 580) / 2)) ] && [ "$top" = $(((768 - 350) / 2)) ] ||
    fail "window at $left,$top is not centred"

# Speech is loaded at the first word said, never at start.
! grep -E 'libQt6TextToSpeech|libQt6Multimedia|liblexiwren_speech|libflite' "/proc/$app_pid/maps" ||
    fail "a speech library is loaded at start"

# Without a window manager the focus stays on the root window until it is given.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+x

wait_for_exit "$app_pid" 10 || fail "Alt+X did not end the program"
[ "$ended_status" = 0 ] || fail "exit code $ended_status"
echo "PASS: window '$title' ${width}x${height} at $left,$top; Alt+X ended it with code 0"
