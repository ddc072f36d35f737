#!/bin/bash
# Runs the program in a private X server with a private D-Bus session and accessibility bus,
# and reads its controls as a screen reader does.
# Usage: e2e_accessibility.sh PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
program=$(realpath "$1")

scratch=$(mktemp -d)
trap 'stop_started; rm -rf "$scratch"' EXIT
# The accessibility bus keeps its socket here; a shared one would meet other test runs.
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_xvfb
start_session_bus
start_accessibility_bus

cd "$scratch"
start_tracked env -u QT_QPA_PLATFORM LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8 \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
pid=${started_pids[-1]}

# Debian's Python: the one on PATH may lack the system's pyatspi.
/usr/bin/python3 "$here/support/check_accessibility.py" "$pid" "$scratch" ||
    fail "the accessibility tree is not as a screen reader needs it"
wait_for_exit "$pid" 10 ||
    fail "the exit button, pressed over the accessibility bus, did not end the program"
[ "$ended_status" -eq 0 ] || fail "the program exited with $ended_status"
