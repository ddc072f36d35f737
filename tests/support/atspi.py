"""Reading a running Lexiwren over the accessibility bus (AT-SPI), as a screen reader does.

Needs Debian's python3-pyatspi, so run the scripts with /usr/bin/python3.
"""

import subprocess
import time

import pyatspi


class Failure(Exception):
    pass


def wait_for(what, probe, seconds=20):
    """Polls probe() until it gives something true and returns that, or fails naming `what`."""
    deadline = time.monotonic() + seconds
    last = None
    while True:
        try:
            last = probe()
        except Exception as error:  # the tree changes under us while windows come and go
            last = error
        if last and not isinstance(last, Exception):
            return last
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what} (last seen: {last!r})")
        time.sleep(0.1)


def application(pid):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for(f"the program (pid {pid}) on the accessibility bus", probe)


# Views of many rows: nothing searched for lies inside them, and walking their cells is slow.
VIEWS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST}


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        if child.getRole() not in VIEWS:
            yield from descendants(child)


def find_all(node, role, name=None):
    return [
        child
        for child in descendants(node)
        if child.getRole() == role and (name is None or child.name == name)
    ]


def find_one(node, role, name=None, what=None):
    found = find_all(node, role, name)
    if len(found) != 1:
        names = [child.name for child in find_all(node, role)]
        raise Failure(
            f"expected one {what or pyatspi.Role(role)} named {name!r}, found {len(found)}"
            f" among {names}"
        )
    return found[0]


def window(app, name, seconds=20):
    """A top-level window of the program with the given name."""

    def probe():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == name and child.getState().contains(
                pyatspi.STATE_SHOWING
            ):
                return child
        return None

    return wait_for(f"the window {name!r}", probe, seconds)


def press(node):
    """Presses a button the way a screen reader user does: through its action."""
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == "Press":
            actions.doAction(i)
            return
    raise Failure(f"{node.name!r} has no Press action")


def click(node):
    """Clicks the middle of a control with the mouse. A menu command that opens a modal dialog
    must be clicked: through its action it would hold the bus's reply until the dialog closed."""
    x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(
        ["xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1"],
        check=True,
    )


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def set_text(node, value):
    node.queryEditableText().setTextContents(value)


def labels(frame):
    return [label.name for label in find_all(frame, pyatspi.ROLE_LABEL)]


def counter(frame):
    """The progress label's text, "(k/n)"."""
    return next((name for name in labels(frame) if name.startswith("(") and "/" in name), None)


def write_word_list(path, pairs):
    """A word list as the program reads it: Shift-JIS, English then Japanese, CR LF."""
    with open(path, "wb") as words:
        for english, japanese in pairs:
            words.write(english.encode("cp932") + b"\r\n" + japanese.encode("cp932") + b"\r\n")


def open_word_list(app, frame, direction, path):
    """Starts a drill with a direction button and picks the word list in the file dialog."""
    press(find_one(frame, pyatspi.ROLE_PUSH_BUTTON, direction))
    dialog = wait_for(
        "the file dialog",
        lambda: next(
            (
                w
                for w in app
                if w is not None
                and w.getRole() == pyatspi.ROLE_DIALOG
                and w.getState().contains(pyatspi.STATE_SHOWING)
            ),
            None,
        ),
    )
    entry = wait_for(
        "the file name box",
        lambda: next(
            e
            for e in find_all(dialog, pyatspi.ROLE_TEXT)
            if e.getState().contains(pyatspi.STATE_FOCUSED)
        ),
    )
    set_text(entry, path)
    press(
        next(
            b
            for b in find_all(dialog, pyatspi.ROLE_PUSH_BUTTON)
            if b.getState().contains(pyatspi.STATE_IS_DEFAULT)
        )
    )


def run_checks(checks, frame):
    """Runs each named check, reports it, then ends the program with its exit button."""
    failed = 0
    for name, check in checks:
        try:
            check()
            print(f"PASS: {name}")
        except Exception as failure:
            failed += 1
            print(f"FAIL: {name}: {failure!r}")
    press(find_one(frame, pyatspi.ROLE_PUSH_BUTTON, "終  了(X)"))
    print(f"{len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


def x_window(title):
    """The X window id of the window with this title, for typing into it later."""
    return wait_for(
        f"the X window {title!r}",
        lambda: subprocess.run(
            ["xdotool", "search", "--name", "^" + title + "$"], capture_output=True, text=True
        ).stdout.split()[0],
    )


def x_focus(window_id):
    # Without a window manager nothing gives a window the keyboard focus but this.
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)


def x_keys(window_id, *xdotool_args):
    """Types into the program's X window with the keyboard, the way a user does."""
    x_focus(window_id)
    subprocess.run(["xdotool", *xdotool_args], check=True)
