#!/bin/bash
# Japanese typed through fcitx5 and Mozc into the program running as a native Wayland client:
# the session names fcitx as its input method and the program finds Qt's module for it itself.
# Usage: e2e_input_method_wayland.sh PROGRAM
set -euo pipefail
exec bash "$(cd "$(dirname "$0")" && pwd)/e2e_input_method.sh" "$1" wayland
