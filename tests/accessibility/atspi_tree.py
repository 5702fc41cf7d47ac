#!/usr/bin/python3
"""Reads the lesson player's accessibility tree from the desktop's AT-SPI bus,
as a screen reader (Orca) does, and checks that the controls' Bulgarian names
reached it: the expected names are there, and no interactive control that is
showing is without a name.

    atspi_tree.py WINDOW_TITLE_START NAME...   exit 0 when all is well
"""
import sys
import time

import pyatspi

INTERACTIVE = {
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
}


def player_window(title_start, deadline):
    """The player's top-level window whose title starts with title_start."""
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for window in app:
                if window is not None and (window.name or "").startswith(title_start):
                    return window
        time.sleep(0.5)
    return None


def walk(node, path, out, depth=0):
    if node is None or depth > 40:
        return
    try:
        states = node.getState()
        showing = states.contains(pyatspi.STATE_SHOWING)
        role = node.getRole()
        out.append((path, role, node.getRoleName(), node.name or "", node.description or "", showing))
        if role in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX):
            return  # its items are its lines of text
        for i, child in enumerate(node):
            walk(child, "%s/%d" % (path, i), out, depth + 1)
    except Exception as error:  # a control that went away while being read
        print("skipped %s: %s" % (path, error))


def main():
    title_start, expected = sys.argv[1], sys.argv[2:]
    window = player_window(title_start, time.time() + 30)
    if window is None:
        print("no window titled '%s...' on the AT-SPI bus" % title_start)
        return 1
    nodes = []
    walk(window, window.name, nodes)
    failures = []
    for path, role, role_name, name, description, showing in nodes:
        if name or description:
            print("%-14s %-32s %s" % (role_name, name, description))
        if showing and role in INTERACTIVE and not name.strip():
            failures.append("unnamed %s at %s" % (role_name, path))
    names = {name for _, _, _, name, _, _ in nodes}
    for want in expected:
        if want not in names:
            failures.append("name '%s' not on the bus" % want)
    for failure in failures:
        print("FAIL:", failure)
    print("%s: %d accessible objects read, %d failures" % (window.name, len(nodes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
