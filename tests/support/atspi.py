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


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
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


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def set_text(node, value):
    node.queryEditableText().setTextContents(value)


def x_keys(window_title, *xdotool_args):
    """Types into the program's X window with the keyboard, the way a user does."""
    window_id = subprocess.run(
        ["xdotool", "search", "--name", "^" + window_title + "$"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    subprocess.run(["xdotool", *xdotool_args], check=True)
