#!/usr/bin/python3
"""Checks that a running Lexiwren names its controls to a screen reader, and that the labels a
drill writes are read out as they change.

Usage: check_accessibility.py PID FOLDER   (FOLDER: a scratch folder for the word list)
"""

import os
import sys

import pyatspi

from atspi import (Failure, application, find_all, find_one, press, set_text, text_of,
                   wait_for, window, x_keys)

TITLE = "英単語学習 Lexiwren30"
BUTTONS = ["編集(E)", "英→和", "和→英", "使い方(H)", "終  了(X)"]

# Japanese prompt as the word list holds it, as it is shown, and its English answer. The "&"
# of a label is a mnemonic marker, so two of the prompts read differently from their bytes.
WORDS = [
    ("りんご", "りんご", "apple"),
    ("研究&&開発", "研究&開発", "R&D"),
    ("赤&青", "赤青", "red and blue"),
]


def labels(frame):
    return [label.name for label in find_all(frame, pyatspi.ROLE_LABEL)]


def counter(frame):
    return next((name for name in labels(frame) if name.startswith("(") and "/" in name), None)


def question(frame):
    shown = {prompt: answer for _, prompt, answer in WORDS}
    return next(((name, shown[name]) for name in labels(frame) if name in shown), None)


def check_main_window(frame):
    buttons = [button.name for button in find_all(frame, pyatspi.ROLE_PUSH_BUTTON)]
    if sorted(buttons) != sorted(BUTTONS):
        raise Failure(f"picture buttons are named {buttons}, not {BUTTONS}")
    find_one(frame, pyatspi.ROLE_TEXT, "解答", "answer box")
    if len(find_all(frame, pyatspi.ROLE_LABEL)) != 3:
        raise Failure(f"expected the three labels, found {labels(frame)}")


def open_word_list(app, frame, path):
    press(find_one(frame, pyatspi.ROLE_PUSH_BUTTON, "和→英"))
    dialog = wait_for(
        "the file dialog",
        lambda: next((w for w in app if w is not None and w.getRole() == pyatspi.ROLE_DIALOG
                      and w.getState().contains(pyatspi.STATE_SHOWING)), None))
    entry = wait_for(
        "the file name box",
        lambda: next(e for e in find_all(dialog, pyatspi.ROLE_TEXT)
                     if e.getState().contains(pyatspi.STATE_FOCUSED)))
    set_text(entry, path)
    accept = next(b for b in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON)
                  if b.getState().contains(pyatspi.STATE_IS_DEFAULT))
    press(accept)


def answer(caption, typed):
    x_keys(caption, "type", "--delay", "20", typed)
    x_keys(caption, "key", "Return")


def check_drill(app, frame, folder):
    path = os.path.join(folder, "words.txt")
    with open(path, "wb") as words:
        for stored, _, english in WORDS:
            words.write(english.encode("cp932") + b"\r\n" + stored.encode("cp932") + b"\r\n")
    open_word_list(app, frame, path)

    total = len(WORDS)
    wait_for("the counter (1/3)", lambda: counter(frame) == f"(1/{total})")
    first, right = wait_for("a question read without its mnemonic markers", lambda: question(frame))

    answer(path, "wrong")
    wait_for("the model answer read out",
             lambda: f"( {right} )" in labels(frame))
    if counter(frame) != f"(1/{total})" or question(frame)[0] != first:
        raise Failure(f"a wrong answer moved on: {labels(frame)}")

    answer(path, right)
    wait_for("the counter (2/3)", lambda: counter(frame) == f"(2/{total})")
    second = wait_for("the next question", lambda: question(frame))
    if second[0] == first:
        raise Failure(f"the question label still reads {first!r}")
    if any(name.startswith("( ") for name in labels(frame)):
        raise Failure(f"the model answer stayed after a right answer: {labels(frame)}")
    if text_of(find_one(frame, pyatspi.ROLE_TEXT, "解答")) != "":
        raise Failure("the answer box was not emptied")


def main():
    pid, folder = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    frame = window(app, TITLE)
    checks = [
        ("main window names", lambda: check_main_window(frame)),
        ("drill labels", lambda: check_drill(app, frame, folder)),
    ]
    failed = 0
    for name, check in checks:
        try:
            check()
            print(f"PASS: {name}")
        except Failure as failure:
            failed += 1
            print(f"FAIL: {name}: {failure}")
    # The exit button, pressed like the others, ends the program.
    press(find_one(frame, pyatspi.ROLE_PUSH_BUTTON, "終  了(X)"))
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
