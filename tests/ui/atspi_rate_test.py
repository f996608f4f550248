"""Opens the settings window, sets a rate box of it through the accessibility bus, as a
screen reader or voice control does, then presses "ОК" the same way. Run by
atspi_rate_test.sh.

Every step waits on what it needs to see, within one bound for the whole run: on a loaded
machine the program, its windows and their accessible objects come late, and a press may
come before the window can take it."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SECONDS_IN_ALL = 30
# A press of "Настройка" that opened nothing by then is made again; a second press while
# the window is open only brings it to the front.
SECONDS_PER_PRESS = 4


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def passed(self):
        return time.monotonic() >= self.end


def wait_for(what, find, deadline, seconds=None):
    """What find() answers once it is not None; None when only `seconds` passed, a failure
    when the whole run's deadline did."""
    own = Deadline(seconds) if seconds is not None else None
    while not deadline.passed():
        try:
            found = find()
        except GLib.Error:
            # An object that went away while it was read: the tree is still changing.
            found = None
        if found is not None:
            return found
        if own is not None and own.passed():
            return None
        time.sleep(0.1)
    sys.exit(f"FAILED: {what} not seen on the accessibility bus within {SECONDS_IN_ALL} s")


def nodes(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from nodes(child)


def application(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def named(within, role, name):
    for node in nodes(within):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def window(app, title):
    """The program's top-level window of that title, once it shows."""
    for i in range(app.get_child_count()):
        child = app.get_child_at_index(i)
        if child is None or child.get_name() != title:
            continue
        if child.get_state_set().contains(Atspi.StateType.SHOWING):
            return child
    return None


def open_or_gone(app):
    return "gone" if window(app, "Настройка") is None else "open"


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == "press":
            return Atspi.Action.do_action(node, i)
    sys.exit(f"FAILED: {node.get_name()} has no press action")


def open_settings(app, deadline):
    button = wait_for("the button Настройка",
                      lambda: named(app, Atspi.Role.PUSH_BUTTON, "Настройка"), deadline)
    while True:
        try:
            press(button)
        except GLib.Error:
            pass  # not ready to take it yet: pressed again below
        settings = wait_for("the settings window", lambda: window(app, "Настройка"), deadline,
                            SECONDS_PER_PRESS)
        if settings is not None:
            return settings


def main():
    pid, rate = int(sys.argv[1]), sys.argv[2]
    deadline = Deadline(SECONDS_IN_ALL)
    app = wait_for("the program", lambda: application(pid), deadline)
    settings = open_settings(app, deadline)
    box_name = "Рабочие дни, 9:00 - 10:00, рублей в минуту"
    box = wait_for("the rate box of 9:00", lambda: named(settings, Atspi.Role.TEXT, box_name),
                   deadline)
    if not Atspi.EditableText.set_text_contents(box, rate):
        sys.exit("FAILED: the rate box refused the text")
    shown = Atspi.Text.get_text(box, 0, -1)
    if shown != rate:
        sys.exit(f"FAILED: the box shows {shown!r}, not {rate!r}")
    ok = wait_for("the button ОК",
                  lambda: named(settings, Atspi.Role.PUSH_BUTTON, "ОК: принять тарифы"),
                  deadline)
    # Pressed again while the window stays open: the first press may come too early.
    while wait_for("the settings window", lambda: open_or_gone(app), deadline) == "open":
        press(ok)
        wait_for("the settings window closed by ОК",
                 lambda: None if open_or_gone(app) == "open" else True, deadline,
                 SECONDS_PER_PRESS)
    print("set through the accessibility bus and pressed ОК")


main()
