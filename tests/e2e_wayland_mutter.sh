#!/bin/bash
# The editor stays above the main window under Debian's own compositor, mutter, as under weston.
# Usage: e2e_wayland_mutter.sh PROGRAM
set -euo pipefail
exec bash "$(cd "$(dirname "$0")" && pwd)/e2e_wayland.sh" "$1" mutter
