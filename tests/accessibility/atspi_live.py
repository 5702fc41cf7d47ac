#!/usr/bin/python3
"""Reads the lesson player's changing values back from the desktop's AT-SPI
bus, and listens for the events a screen reader (Orca) speaks on.

    atspi_live.py lesson   the tapes are progress bars whose value follows
                           the countdown, read as numbers and as text; point 1
                           of the plan is chosen: its tape goes down and its
                           text field reads the point's text
    atspi_live.py tasks    opens the tasks window (Alt+Z) and waits for task
                           1's short time to pass: the remaining time reads as
                           text, and the hint, the end of the time with the
                           answer becoming read-only, and the author's solution
                           each come as a notification; the fields then hold
                           the hint and the solution, and the answer is read-only
Exit 0 when all is well.
"""
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 20  # seconds; generous, for slow or sanitized builds

HINT_APPEARED = "Появи се упътване към задачата."
TIME_OVER = "Времето за задачата изтече. Полето за отговор вече е само за четене."
SOLUTION_APPEARED = "Появи се решението на автора."

failures = []


def check(condition, what):
    print(("ok:   " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)


def pump(seconds):
    """Runs the main loop, which delivers the AT-SPI events, for a while."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        if not context.iteration(False):
            time.sleep(0.02)


def wait_for(condition):
    end = time.time() + DEADLINE
    while not condition():
        if time.time() > end:
            return False
        pump(0.1)
    return True


def player_window(title_start):
    found = []

    def look():
        for app in pyatspi.Registry.getDesktop(0):
            for window in app or []:
                if window is not None and (window.name or "").startswith(title_start):
                    found.append(window)
                    return True
        return False

    return found[0] if wait_for(look) else None


def find(node, name, depth=0):
    """The first object named `name` under node."""
    if node is None or depth > 40:
        return None
    try:
        if node.name == name:
            return node
        if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX):
            return None
        for child in node:
            hit = find(child, name, depth + 1)
            if hit is not None:
                return hit
    except Exception:  # an object that went away while being read
        pass
    return None


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return "<no text interface>"
    return text.getText(0, text.characterCount)


def value_of(obj):
    """The value interface, or None."""
    try:
        return obj.queryValue()
    except NotImplementedError:
        return None


class Events:
    """Events of the player, as a screen reader receives them."""

    def __init__(self, *types):
        self.seen = []
        for event_type in types:
            pyatspi.Registry.registerEventListener(self.record, event_type)

    def record(self, event):
        try:
            self.seen.append((event.type, event.source.name or "", event.source.getRole(), event.detail1))
        except Exception:
            pass

    def notifications(self):
        return [name for kind, name, role, shown in self.seen
                if kind.startswith("object:state-changed:showing") and role == pyatspi.ROLE_NOTIFICATION and shown]

    def value_changes(self, name):
        return [1 for kind, source, _, _ in self.seen
                if kind.startswith("object:property-change:accessible-value") and source == name]


def lesson():
    events = Events("object:property-change:accessible-value")
    window = player_window("Далп - урочно")
    if window is None:
        check(False, "the lesson window is on the AT-SPI bus")
        return
    for name in ("Лента на точката", "Лента на плана"):
        tape = find(window, name)
        check(tape is not None, "'%s' is on the bus" % name)
        if tape is None:
            continue
        check(tape.getRole() == pyatspi.ROLE_PROGRESS_BAR, "'%s' is a progress bar" % name)
        value = value_of(tape)
        check(value is not None, "'%s' has a value" % name)
        if value is None:
            continue
        now = value.currentValue
        check(value.minimumValue == 0 and value.maximumValue == 100 and 0 <= now <= 100,
              "'%s' reads %s %% of 0..100" % (name, now))
        check(text_of(tape) == "%d %%" % now, "'%s' reads as text '%s'" % (name, text_of(tape)))

    # Point 1 of the plan, chosen with the mouse, starts its reading countdown.
    plan = find(window, "План на урока")
    tape = find(window, "Лента на точката")
    point_text = find(window, "Съдържание на точката")
    if plan is not None and tape is not None and value_of(tape) is not None:
        before = tape.queryValue().currentValue
        text_before = text_of(point_text) if point_text is not None else ""
        box = plan.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(box.x + 30), str(box.y + 8), "click", "1"])
        check(wait_for(lambda: events.value_changes("Лента на точката")),
              "the point tape's value changes are told")
        after = tape.queryValue().currentValue
        check(after < before, "the point tape went down from %s %% to %s %%" % (before, after))
        check(point_text is not None and text_of(point_text) not in ("", text_before),
              "the point's text field reads the chosen point's text")


def tasks():
    events = Events("object:state-changed:showing")
    lesson_window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Далп - урочно"],
                                   capture_output=True, text=True).stdout.split()
    subprocess.run(["xdotool", "windowfocus", "--sync", lesson_window[0]], timeout=10)
    subprocess.run(["xdotool", "key", "alt+z"])
    window = player_window("Далп - задачи")
    if window is None:
        check(False, "the tasks window is on the AT-SPI bus")
        return
    clock = find(window, "Оставащо време")
    check(clock is not None, "'Оставащо време' is on the bus")
    if clock is not None:
        check(wait_for(lambda: re.fullmatch(r"\d+", text_of(clock)) is not None),
              "the remaining time reads as seconds: '%s'" % text_of(clock))

    for notice in (HINT_APPEARED, TIME_OVER, SOLUTION_APPEARED):
        check(wait_for(lambda: any(notice in told for told in events.notifications())),
              "a notification tells '%s'" % notice)
    print("notifications:", events.notifications())

    answer = find(window, "Отговор")
    check(answer is not None and answer.getState().contains(pyatspi.STATE_READ_ONLY),
          "the answer field reads as read-only")
    hint = find(window, "Упътване")
    check(hint is not None and "упътване" in text_of(hint), "the hint field reads its hint")
    solution = find(window, "Решение на автора")
    check(solution is not None and text_of(solution).strip() != "", "the solution field reads the solution")


def main():
    {"lesson": lesson, "tasks": tasks}[sys.argv[1]]()
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
