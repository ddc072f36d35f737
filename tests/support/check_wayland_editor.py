#!/usr/bin/python3
"""Drives a running Lexiwren in a Wayland compositor with the compositor's own keyboard and
mouse: a short drill with one miss to its score line, then the editor, then a click on the main
window beside it. The editor must stay above the main window (the compositor's screenshots show
the same windows before and after the click), the main window's answer box must take none of
the keys typed after the click, and the editor's surface must have been given the main window's
as its parent.

Usage: check_wayland_editor.py PID FOLDER COMPOSITOR_WINDOW PROTOCOL_LOG
"""

import os
import re
import subprocess
import sys

import pyatspi

from atspi import (Failure, application, counter, find_all, find_one, labels, open_word_list,
                   text_of, wait_for, window, write_word_list)

TITLE = "英単語学習 Lexiwren30"
WORDS = [("apple", "りんご"), ("orange", "みかん")]
SILENT_BEEP_NOTICE = "音を鳴らせないため、不正解の音は出ません"
# The main window's picture is this pale cream wherever nothing is drawn over it; the editor's
# text area is white.
CREAM = bytes((0xFF, 0xFE, 0xD7))
WHITE = bytes((0xFF, 0xFF, 0xFF))


class Screen:
    """A screenshot of the compositor's output, read from the binary PPM ImageMagick writes."""

    def __init__(self, compositor_window, path):
        subprocess.run(["import", "-window", compositor_window, "-depth", "8", path], check=True)
        with open(path, "rb") as shot:
            data = shot.read()
        fields = []
        position = 0
        while len(fields) < 4:
            match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, position)
            fields.append(match.group(2))
            position = match.end()
        if fields[0] != b"P6" or fields[3] != b"255":
            raise Failure(f"unexpected screenshot format {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1 : position + 1 + self.width * self.height * 3]

    def at(self, x, y):
        offset = (y * self.width + x) * 3
        return self.pixels[offset : offset + 3]

    def count(self, colour):
        return sum(1 for i in range(0, len(self.pixels), 3) if self.pixels[i : i + 3] == colour)

    def inside(self, colour, margin):
        """A point well inside an area of the colour: the colour all around it."""
        for y in range(margin, self.height - margin, 4):
            for x in range(margin, self.width - margin, 4):
                if all(
                    self.at(x + dx, y + dy) == colour
                    for dx in (-margin, 0, margin)
                    for dy in (-margin, 0, margin)
                ):
                    return x, y
        raise Failure(f"no area of colour {colour.hex()} on the screen")


def settled_screen(compositor_window, folder):
    """The screen once the compositor has stopped changing it."""
    path = os.path.join(folder, "screen.ppm")
    previous = [Screen(compositor_window, path)]

    def probe():
        current = Screen(compositor_window, path)
        same = current.pixels == previous[0].pixels
        previous[0] = current
        return current if same else None

    return wait_for("the screen to settle", probe)


def x_input(compositor_window, *xdotool_args):
    """Keys and clicks go to the compositor's window on the X server, as from a user."""
    subprocess.run(["xdotool", *xdotool_args], check=True)


def active(frame):
    return frame.getState().contains(pyatspi.STATE_ACTIVE)


def status_shows(frame, text):
    """Whether the status bar's message, read as a screen reader reads it, is the text."""
    bars = find_all(frame, pyatspi.ROLE_STATUS_BAR)
    return any(bar.name == text for bar in bars) or text in labels(frame)


def protocol(log):
    with open(log, encoding="utf-8", errors="replace") as lines:
        return lines.read()


def pointer_buttons(log):
    return len(re.findall(r"wl_pointer@\d+\.button\(", protocol(log)))


def editor_window(app):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if (
            child is not None
            and child.getRole() == pyatspi.ROLE_FRAME
            and child.name == ""
            and child.getState().contains(pyatspi.STATE_SHOWING)
        ):
            return child
    return None


def drill_to_the_score_line(app, frame, compositor, folder):
    path = os.path.join(folder, "words.txt")
    write_word_list(path, WORDS)
    open_word_list(app, frame, "和→英", path)
    wait_for("the counter (1/2)", lambda: counter(frame) == "(1/2)")
    answers = {japanese: english for english, japanese in WORDS}
    answer_box = find_one(frame, pyatspi.ROLE_TEXT, "解答")
    wait_for("the main window active", lambda: active(frame))

    # One miss: no sound can be played here and Wayland has no bell, which the status bar tells.
    x_input(compositor, "type", "--delay", "30", "wrong")
    x_input(compositor, "key", "Return")
    wait_for("the model answer", lambda: any(n.startswith("( ") for n in labels(frame)))
    wait_for("the silent beep's notice", lambda: status_shows(frame, SILENT_BEEP_NOTICE))

    for step in ("(1/2)", "(2/2)"):
        wait_for(f"the counter {step}", lambda: counter(frame) == step)
        prompt = wait_for("a Japanese prompt", lambda: next(n for n in labels(frame) if n in answers))
        x_input(compositor, "type", "--delay", "30", answers[prompt])
        x_input(compositor, "key", "Return")

    # The miss brings the retry question; Escape declines it.
    question = wait_for(
        "the retry question",
        lambda: next(
            w
            for w in app
            if w is not None
            and w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
            and w.getState().contains(pyatspi.STATE_SHOWING)
            and active(w)
        ),
    )
    x_input(compositor, "key", "Escape")
    wait_for("the question gone", lambda: not question.getState().contains(pyatspi.STATE_SHOWING))
    score = os.path.join(folder, "words.scr")
    line = wait_for("the score line", lambda: os.path.exists(score) and open(score, "rb").read())
    if not re.fullmatch(rb"\S+ \S+ 1/2\r\n", line):
        raise Failure(f"unexpected score file {line!r}")
    return answer_box


def editor_stays_above(app, frame, answer_box, compositor, folder, log):
    wait_for("the main window active", lambda: active(frame))
    before_editor = len(protocol(log))
    x_input(compositor, "key", "alt+e")
    editor = wait_for("the editor", lambda: editor_window(app))
    wait_for("the editor active", lambda: active(editor))

    # The first toplevel is the main window's; the editor's is made after Alt+E (the file
    # dialog's, made before, has a parent of its own accord).
    text = protocol(log)
    main_toplevel = re.search(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", text).group(1)
    if f'xdg_toplevel@{main_toplevel}.set_app_id("lexiwren")' not in text:
        raise Failure("the main window's surface was not named after the desktop entry")
    editor_part = text[before_editor:]
    editor_toplevel = re.search(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", editor_part)
    if not editor_toplevel or not re.search(
        rf"xdg_toplevel@{editor_toplevel.group(1)}\.set_parent\(xdg_toplevel@{main_toplevel}\)",
        editor_part,
    ):
        raise Failure("the editor's surface was not given the main window's as its parent")

    # The pointer rests where it will click, so that it looks the same in both screenshots.
    before = settled_screen(compositor, folder)
    x, y = before.inside(CREAM, 6)
    x_input(compositor, "mousemove", "--window", compositor, str(x), str(y))
    before = settled_screen(compositor, folder)
    cream_before, white_before = before.count(CREAM), before.count(WHITE)
    if white_before < 20000:
        raise Failure(f"the editor's text area does not show ({white_before} white pixels)")

    answer_before = text_of(answer_box)
    buttons = pointer_buttons(log)
    x_input(compositor, "click", "1")
    wait_for("the click to reach the program", lambda: pointer_buttons(log) >= buttons + 2)
    after = settled_screen(compositor, folder)
    cream_after, white_after = after.count(CREAM), after.count(WHITE)
    # Raised over the editor, the main window would show thousands more of its pixels and the
    # editor thousands fewer; the pointer's own picture may change a few hundred.
    if cream_after - cream_before > 2000 or white_before - white_after > 2000:
        raise Failure(
            f"the click raised the main window over the editor: cream {cream_before} ->"
            f" {cream_after}, white {white_before} -> {white_after}"
        )

    # Keys typed now must not reach the blocked answer box. The editor's text area, clicked
    # afterwards and typed into, shows when every key before it has been handled.
    x_input(compositor, "type", "--delay", "30", "xyz")
    # Wider than the answer box, which may be white too.
    memo_x, memo_y = after.inside(WHITE, 20)
    x_input(compositor, "mousemove", "--window", compositor, str(memo_x), str(memo_y), "click", "1")
    wait_for("the editor active again", lambda: active(editor))
    x_input(compositor, "type", "--delay", "30", "ok")
    memo = find_all(editor, pyatspi.ROLE_TEXT)
    wait_for("the editor's text to take the keys", lambda: any("ok" in text_of(m) for m in memo))
    if text_of(answer_box) != answer_before:
        raise Failure(f"the blocked answer box took keys: {text_of(answer_box)!r}")


def main():
    pid, folder, compositor, log = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    app = application(pid)
    frame = window(app, TITLE)
    try:
        answer_box = drill_to_the_score_line(app, frame, compositor, folder)
        print("PASS: a drill with one miss to its score line, the silent beep told in the status bar")
        editor_stays_above(app, frame, answer_box, compositor, folder, log)
        print("PASS: the editor, tied to the main window, stays above it after a click there")
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
