#!/usr/bin/python3
"""Checks that a running Lexiwren names its controls to a screen reader, and that the labels a
drill writes are read out as they change.

Usage: check_accessibility.py PID FOLDER   (FOLDER: a scratch folder for the word list)
"""

import os
import sys

import pyatspi

from atspi import (Failure, application, click, counter, find_all, find_one, labels,
                   open_word_list, press, run_checks, text_of, wait_for, window,
                   write_word_list, x_keys, x_window)

TITLE = "英単語学習 Lexiwren30"
# Each picture button's name, and the hint a screen reader reads as its description.
BUTTONS = {
    "編集(E)": "データの作成・編集をします",
    "英→和": "英和の問題です",
    "和→英": "和英の問題です",
    "使い方(H)": "始めにお読み下さい",
    "終  了(X)": "プログラムを終了します",
    # The drill by ear's button in the status bar.
    "聞き取り(L)": "聞き取りの問題です（Alt+L）。英単語を聞いて、つづりを入力します。F5 でもう一度聞けます",
}

# The Japanese prompt as the word list holds it and as it is shown, the English answer, and the
# model answer as shown after a miss. Words of the list are shown as written, "&" and all, and a
# screen reader reads them so too.
WORDS = [
    ("りんご", "りんご", "apple", "( apple )"),
    ("研究&開発", "研究&開発", "R&D", "( R&D )"),
    ("赤&&青", "赤&&青", "red and blue", "( red and blue )"),
]


def question(frame):
    """The prompt the question label reads, with its answer and shown model answer."""
    shown = {prompt: (answer, model) for _, prompt, answer, model in WORDS}
    return next(((name, *shown[name]) for name in labels(frame) if name in shown), None)


def check_main_window(frame):
    buttons = {b.name: b.description for b in find_all(frame, pyatspi.ROLE_PUSH_BUTTON)}
    if buttons != BUTTONS:
        raise Failure(f"picture buttons read {buttons}, not {BUTTONS}")
    find_one(frame, pyatspi.ROLE_TEXT, "解答", "answer box")
    # The four labels of the drill, and the pronunciation's, which says what it is in its
    # description.
    drill_labels = [
        label for label in find_all(frame, pyatspi.ROLE_LABEL) if label.description != "発音記号"
    ]
    if len(drill_labels) != 4:
        raise Failure(f"expected the four labels, found {labels(frame)}")


EDITOR_MENUS = ["File(F)", "編集(E)", "書式(F)", "成績(S)", "グラフ(G)", "読上げ(R)", "終了(X)"]
# The dictionary's menu stands before 読上げ where the dictionary is installed.
if os.path.exists("/usr/share/dictd/freedict-eng-jpn.index"):
    EDITOR_MENUS.insert(EDITOR_MENUS.index("読上げ(R)"), "辞書(D)")


def editor_window(app):
    """The showing top-level window that holds the editor's text area, or None."""
    for window_node in app:
        if (
            window_node is not None
            and window_node.getState().contains(pyatspi.STATE_SHOWING)
            and find_all(window_node, pyatspi.ROLE_TEXT, "本文")
        ):
            return window_node
    return None


def check_editor(app, frame):
    press(find_one(frame, pyatspi.ROLE_PUSH_BUTTON, "編集(E)"))
    editor = wait_for("the editor window", lambda: editor_window(app))
    memo = find_one(editor, pyatspi.ROLE_TEXT, "本文", "text area")
    if not memo.getState().contains(pyatspi.STATE_EDITABLE):
        raise Failure("the text area is not editable to a screen reader")
    menu_bar = find_one(editor, pyatspi.ROLE_MENU_BAR, what="menu bar")
    menus = [menu_bar.getChildAtIndex(i) for i in range(menu_bar.childCount)]
    if [menu.name for menu in menus] != EDITOR_MENUS:
        raise Failure(f"the menu bar reads {[menu.name for menu in menus]}, not {EDITOR_MENUS}")
    items = [item.name for item in find_all(menu_bar, pyatspi.ROLE_MENU_ITEM)]
    unnamed = [name for name in items if not name or "&" in name]
    if unnamed:
        raise Failure(f"menu items without a readable name: {unnamed} among {items}")

    check_size_dialog(app, menus[EDITOR_MENUS.index("書式(F)")])

    press(menus[EDITOR_MENUS.index("終了(X)")])
    wait_for("the editor to close", lambda: editor_window(app) is None)


def size_dialog(app):
    for window_node in app:
        if (
            window_node is not None
            and window_node.name == "フォントサイズ"
            and window_node.getState().contains(pyatspi.STATE_SHOWING)
        ):
            return window_node
    return None


def check_size_dialog(app, format_menu):
    """The slider is named and carries its value both ways: read, and set as a screen reader
    user sets it; the label beside it follows."""
    click(format_menu)
    size_item = find_one(format_menu, pyatspi.ROLE_MENU_ITEM, "文字サイズ(Z)")
    wait_for("the format menu", lambda: size_item.getState().contains(pyatspi.STATE_SHOWING))
    click(size_item)
    dialog = wait_for("the font size dialog", lambda: size_dialog(app))
    slider = find_one(dialog, pyatspi.ROLE_SLIDER, "フォントサイズ", "font size slider")
    value = slider.queryValue()
    if (value.minimumValue, value.maximumValue) != (1, 75):
        raise Failure(f"the slider reads {value.minimumValue}..{value.maximumValue}, not 1..75")
    # The editor's text starts in its window font of 9 points, and the slider opens there.
    if value.currentValue != 9:
        raise Failure(f"the slider opens at {value.currentValue}, not the text's 9 points")
    wanted = 20
    value.currentValue = wanted
    wait_for(f"the slider to read {wanted}", lambda: slider.queryValue().currentValue == wanted)
    wait_for(f"the size label to read {wanted}", lambda: str(wanted) in labels(dialog))
    press(find_one(dialog, pyatspi.ROLE_PUSH_BUTTON, "ｷｬﾝｾﾙ"))
    wait_for("the font size dialog to close", lambda: size_dialog(app) is None)


def answer(keyboard, typed):
    x_keys(keyboard, "type", "--delay", "20", typed)
    x_keys(keyboard, "key", "Return")


def check_drill(app, frame, keyboard, folder):
    path = os.path.join(folder, "words.txt")
    write_word_list(path, [(english, stored) for stored, _, english, _ in WORDS])
    open_word_list(app, frame, "和→英", path)

    total = len(WORDS)
    wait_for("the counter (1/3)", lambda: counter(frame) == f"(1/{total})")
    first, right, model = wait_for(
        "a question read without its mnemonic markers", lambda: question(frame)
    )

    answer(keyboard, "wrong")
    wait_for(f"the model answer read out as {model!r}", lambda: model in labels(frame))
    if counter(frame) != f"(1/{total})" or question(frame)[0] != first:
        raise Failure(f"a wrong answer moved on: {labels(frame)}")

    # A slipped last letter: the hint under the model answer says where, and is read out.
    answer(keyboard, right[:-1])
    wait_for(
        "the hint read out",
        lambda: any(name.startswith("下線の文字が違います") for name in labels(frame)),
    )

    answer(keyboard, right)
    wait_for("the counter (2/3)", lambda: counter(frame) == f"(2/{total})")
    if any(name.startswith("下線") for name in labels(frame)):
        raise Failure(f"the hint stayed after a right answer: {labels(frame)}")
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
    keyboard = x_window(TITLE)
    checks = [
        ("main window names", lambda: check_main_window(frame)),
        ("editor and font size dialog names", lambda: check_editor(app, frame)),
        ("drill labels", lambda: check_drill(app, frame, keyboard, folder)),
    ]
    return run_checks(checks, frame)


if __name__ == "__main__":
    sys.exit(main())
