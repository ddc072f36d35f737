#!/usr/bin/python3
"""Waits until a running Lexiwren shows a label with the given text, read over the
accessibility bus as a screen reader reads it.

Usage: wait_for_label.py PID TEXT SECONDS
"""

import sys

import pyatspi

from atspi import Failure, application, find_all, wait_for


def main(pid, text, seconds):
    app = application(pid)

    def shown():
        return any(
            label.name == text
            for window in app
            if window is not None and window.getState().contains(pyatspi.STATE_SHOWING)
            for label in find_all(window, pyatspi.ROLE_LABEL)
        )

    try:
        wait_for(f"the label {text!r}", shown, seconds)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(int(sys.argv[1]), sys.argv[2], float(sys.argv[3])))
