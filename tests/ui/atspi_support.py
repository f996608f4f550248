"""What the accessibility-bus tests share: finding the program, its windows and controls on
the bus as a screen reader does, and pressing them.

Every step waits on what it needs to see, within one bound for the whole run: on a loaded
machine the program, its windows and their accessible objects come late."""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SECONDS_IN_ALL = 30


class Deadline:
    def __init__(self, seconds):
        self.end = time.monotonic() + seconds

    def passed(self):
        return time.monotonic() >= self.end


def pause(seconds):
    """Waits, handing the events of the bus to the listeners registered meanwhile."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, find, deadline, seconds=None, on_failure=None):
    """What find() answers once it is not None; None when only `seconds` passed, a failure
    when the whole run's deadline did, which on_failure() may tell more of."""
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
        pause(0.1)
    seen = f"; instead: {on_failure()!r}" if on_failure is not None else ""
    sys.exit(f"FAILED: {what} not seen on the accessibility bus within {SECONDS_IN_ALL} s{seen}")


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


def file_text(path):
    """A file of the program's folder as it stands, "" while it is not there."""
    try:
        with open(path, encoding="utf-8", newline="") as file:
            return file.read()
    except FileNotFoundError:
        return ""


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


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == "press":
            return Atspi.Action.do_action(node, i)
    sys.exit(f"FAILED: {node.get_name()} has no press action")


def with_role(within, role):
    """The first object of that role, in the order a screen reader walks them."""
    for node in nodes(within):
        if node.get_role() == role:
            return node
    return None


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def key(name):
    """A press and release of the key (xdotool's name of it: "Left", "shift+Tab") through the
    X server's keyboard to the focused window, as the user's keyboard gives it."""
    subprocess.run(["xdotool", "key", name], check=True)


class Heard:
    """The names objects took, in order, as a screen reader hears them: from the events of
    object:property-change:accessible-name."""

    def __init__(self):
        self.names = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:property-change:accessible-name")

    def _heard(self, event):
        # The name as the event leaves it in the reader's cache.
        self.names.append(event.source.get_name())

    def name(self, text):
        return True if text in self.names else None


class ShownObjects:
    """The objects the bus says began to show, as a screen reader hears of a popup menu: Qt
    lists no popup among the application's windows."""

    def __init__(self):
        self.shown = []
        self.listener = Atspi.EventListener.new(self._heard)
        self.listener.register("object:state-changed:showing")

    def _heard(self, event):
        if event.detail1:
            self.shown.append(event.source)

    def named(self, role, name):
        """A control of that role and name within what showed, once it has."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)
        for source in reversed(self.shown):
            found = named(source, role, name)
            if found is not None:
                return found
        return None
