#!/bin/bash
# Types a Japanese answer through fcitx5 and Mozc into the program in a private X server.
# Mozc refuses to run as root, so the program and the input method run as a user made for this
# test, with copies of everything they need in a folder it can read.
# With "wayland" after the program, the program runs as a native Wayland client in a compositor
# of the test's own, and chooses fcitx5's Qt module itself from the input method the session
# names.
# Usage: e2e_input_method.sh PROGRAM [wayland]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/support/xsession.sh"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: needs root to make the test user"
    exit 77
fi
program=$(realpath "$1")

scratch=$(mktemp -d)
chmod 755 "$scratch"
user="lexiwren-ime-$$"
cleanup()
{
    # The user's processes are this test's own: the input method and its Mozc server.
    if id "$user" >/dev/null 2>&1; then
        for pid in $(pgrep -u "$user" || true); do kill "$pid" 2>/dev/null || true; done
        for _ in $(seq 50); do pgrep -u "$user" >/dev/null || break; sleep 0.1; done
        for pid in $(pgrep -u "$user" || true); do kill -9 "$pid" 2>/dev/null || true; done
    fi
    stop_started
    userdel "$user" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

useradd --no-create-home --home-dir "$scratch/home" --shell /usr/sbin/nologin "$user"
install -d -o "$user" -g "$user" -m 700 "$scratch/home"
install -d -m 755 "$scratch/bin"
install -m 755 "$program" "$scratch/bin/lexiwren"
cp "$here"/support/*.sh "$here"/support/*.py "$scratch/bin/"
chmod 644 "$scratch"/bin/*.sh "$scratch"/bin/*.py

start_xvfb
runuser -u "$user" -- env -i PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$DISPLAY" \
    LANG=ja_JP.UTF-8 bash "$scratch/bin/input_method_session.sh" "$scratch/home" \
    "$scratch/bin/lexiwren" "${2:-xcb}"
