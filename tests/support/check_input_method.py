#!/usr/bin/python3
"""Types a Japanese answer through the input method into a running Lexiwren and checks that
the Enter which commits the conversion leaves the answer alone, while the next Enter judges it.

Usage: check_input_method.py PID FOLDER [KEYBOARD]
FOLDER: a scratch folder for the word list. KEYBOARD: the X window that takes the keys, when it is
not the program's own (a Wayland compositor's window); by default the main window.
"""

import os
import subprocess
import sys

import pyatspi

from atspi import (Failure, application, counter, find_one, labels, open_word_list, run_checks,
                   text_of, wait_for, window, write_word_list, x_focus, x_keys, x_window)

TITLE = "英単語学習 Lexiwren30"
# English prompt, Japanese answer, and the romaji a learner types for it.
WORDS = [("Japan", "日本", "nihon"), ("mountain", "山", "yama")]


def input_method_active():
    state = subprocess.run(["fcitx5-remote"], capture_output=True, text=True).stdout.strip()
    return state == "2"


def warm_up(keyboard, answer_box):
    """Mozc lets keys through unconverted while its first session loads the dictionary: compose
    and convert in the answer box until a conversion comes back. Start empties the box."""
    x_focus(keyboard)
    wait_for("Mozc on in the answer box's input context", input_method_active)
    for _ in range(20):
        x_keys(keyboard, "key", "--delay", "100", "a", "space", "a", "Escape")
        try:
            return wait_for("a conversion", lambda: not text_of(answer_box).isascii(), 2)
        except Failure:
            pass
    raise Failure(f"Mozc never converted; the answer box holds {text_of(answer_box)!r}")


def check_commit_then_judge(app, frame, keyboard, folder, compositor):
    answer_box = find_one(frame, pyatspi.ROLE_TEXT, "解答")
    warm_up(keyboard, answer_box)
    path = os.path.join(folder, "words.txt")
    write_word_list(path, [(english, japanese) for english, japanese, _ in WORDS])
    open_word_list(app, frame, "英→和", path)
    wait_for("the counter (1/2)", lambda: counter(frame) == "(1/2)")
    prompts = {english: (japanese, romaji) for english, japanese, romaji in WORDS}
    prompt = wait_for("an English prompt", lambda: next(n for n in labels(frame) if n in prompts))
    japanese, romaji = prompts[prompt]
    if text_of(answer_box) != "":
        raise Failure("starting the drill left the warm-up in the answer box")
    if compositor:
        # The compositor hands the keyboard back to the main window when the dialog closes;
        # keys sent before that go nowhere.
        wait_for("the main window active", lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))
        wait_for("Mozc on in the answer box's input context again", input_method_active)

    # Romaji becomes kana in the input method's preedit, Space converts, Enter commits.
    x_keys(keyboard, "type", "--delay", "50", romaji)
    x_keys(keyboard, "key", "--delay", "200", "space", "Return")
    try:
        committed = wait_for("the committed conversion", lambda: text_of(answer_box))
    except Failure as failure:
        # An Enter that judged would have emptied the box and written the labels.
        raise Failure(f"{failure}; the labels read {labels(frame)}") from None
    if committed != japanese:
        raise Failure(f"the input method committed {committed!r}, not {japanese!r}")
    if counter(frame) != "(1/2)" or any(name.startswith("( ") for name in labels(frame)):
        raise Failure(f"the Enter that committed the conversion judged it: {labels(frame)}")

    x_keys(keyboard, "key", "Return")
    wait_for("the next Enter to judge the answer right", lambda: counter(frame) == "(2/2)")
    if text_of(answer_box) != "":
        raise Failure(f"the judged answer stayed in the box: {text_of(answer_box)!r}")


def main():
    pid, folder = int(sys.argv[1]), sys.argv[2]
    app = application(pid)
    frame = window(app, TITLE)
    compositor = len(sys.argv) > 3
    keyboard = sys.argv[3] if compositor else x_window(TITLE)
    check = lambda: check_commit_then_judge(app, frame, keyboard, folder, compositor)
    return run_checks([("input method commit, then judge", check)], frame)


if __name__ == "__main__":
    sys.exit(main())
