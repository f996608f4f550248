"""Sets a rate box of the settings window through the accessibility bus, as a screen reader
or voice control does, then presses "ОК" the same way. Run by atspi_rate_test.sh."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def wait_for(what, find, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"FAILED: {what} not seen on the accessibility bus")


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


def named(app, role, name):
    for node in nodes(app):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def press(node):
    for i in range(Atspi.Action.get_n_actions(node)):
        if Atspi.Action.get_action_name(node, i).lower() == "press":
            return Atspi.Action.do_action(node, i)
    sys.exit(f"FAILED: {node.get_name()} has no press action")


def main():
    pid, rate = int(sys.argv[1]), sys.argv[2]
    app = wait_for("the program", lambda: application(pid))
    box_name = "Рабочие дни, 9:00 - 10:00, рублей в минуту"
    box = wait_for("the rate box of 9:00", lambda: named(app, Atspi.Role.TEXT, box_name))
    if not Atspi.EditableText.set_text_contents(box, rate):
        sys.exit("FAILED: the rate box refused the text")
    shown = Atspi.Text.get_text(box, 0, -1)
    if shown != rate:
        sys.exit(f"FAILED: the box shows {shown!r}, not {rate!r}")
    ok = wait_for("the button ОК",
                  lambda: named(app, Atspi.Role.PUSH_BUTTON, "ОК: принять тарифы"))
    press(ok)
    print("set through the accessibility bus and pressed ОК")


main()
