"""Sets the traffic limit as a screen reader's user does: "Предел счёта…" of the program's
menu, opened by its "Меню" button, then texts put into the traffic box by its accessible name.
A refused text is named in the window's line and in the box's description, and "ОК" leaves the
window open and tariffs.ini as it was; a limit it takes is written to [limit] "mb", and the
money limit left alone stays. Run by atspi_limit_test.sh."""
import os
import re
import sys

from atspi_support import (file_text, Atspi, Deadline, GLib, SECONDS_IN_ALL, ShownObjects, application,
                           named, nodes, press, wait_for, window)

TITLE = "Предел счёта"
TRAFFIC_BOX = "Предел трафика за период, мегабайт; 0 — без предела"
OK = "ОК: записать предел и день счёта"
# A press that opened nothing by then is made again: the first may come before the window
# can take it.
SECONDS_PER_PRESS = 4

REFUSED = [
    ("-5", "меньше нуля"),
    ("2,5,1", "не число"),
    ("12345678", "больше 9 999 999"),
]


def limit_keys(folder):
    """The keys of tariffs.ini's [limit], as written."""
    keys, inside = {}, False
    for line in file_text(os.path.join(folder, "tariffs.ini")).splitlines():
        if line.startswith("["):
            inside = line.strip().lower() == "[limit]"
        elif inside and "=" in line:
            key, value = line.split("=", 1)
            keys[key] = value
    return keys


def open_limit_window(app, deadline):
    shown = ShownObjects()
    button = wait_for("the button Меню", lambda: named(app, Atspi.Role.PUSH_BUTTON, "Меню"),
                      deadline)
    while True:
        try:
            press(button)
            item = wait_for("the menu's item Предел счёта…",
                            lambda: shown.named(Atspi.Role.MENU_ITEM, "Предел счёта…"),
                            deadline, SECONDS_PER_PRESS)
            if item is not None:
                press(item)
        except GLib.Error:
            pass  # not ready to take it yet: pressed again below
        limit = wait_for("the limit window", lambda: window(app, TITLE), deadline,
                         SECONDS_PER_PRESS)
        if limit is not None:
            return limit


def refusal_line(limit):
    for node in nodes(limit):
        if node.get_role() == Atspi.Role.LABEL and node.get_name().startswith("Не принято"):
            return node.get_name()
    return None


def put_text(box, text):
    if not Atspi.EditableText.set_text_contents(box, text):
        sys.exit(f"FAILED: the traffic box refused {text!r}")
    shown = Atspi.Text.get_text(box, 0, -1)
    if shown != text:
        sys.exit(f"FAILED: the traffic box shows {shown!r}, not {text!r}")


def main():
    pid, folder = int(sys.argv[1]), sys.argv[2]
    deadline = Deadline(SECONDS_IN_ALL)
    app = wait_for("the program", lambda: application(pid), deadline)
    before = limit_keys(folder)
    limit = open_limit_window(app, deadline)
    box = wait_for("the traffic box by its name",
                   lambda: named(limit, Atspi.Role.TEXT, TRAFFIC_BOX), deadline)
    ok = wait_for("the button ОК", lambda: named(limit, Atspi.Role.PUSH_BUTTON, OK), deadline)

    for text, words in REFUSED:
        put_text(box, text)
        line = f"Не принято: предел трафика — {words}."
        wait_for(f"the refusal of {text!r}",
                 lambda: True if refusal_line(limit) == line else None, deadline,
                 on_failure=lambda: refusal_line(limit))
        if box.get_description() != f"Не принято: {words}":
            sys.exit(f"FAILED: the box describes {text!r} as {box.get_description()!r}")
        press(ok)
        # The press is handled before the next request is answered: a window that closed
        # would be gone from the tree by the next look.
        if wait_for("the window closed", lambda: None if window(app, TITLE) else True,
                    deadline, 1) is not None:
            sys.exit(f"FAILED: ОК took the refused {text!r}")
        if limit_keys(folder) != before:
            sys.exit(f"FAILED: {text!r} changed [limit]: {limit_keys(folder)!r}")

    put_text(box, "250")
    wait_for("the refusal line cleared", lambda: True if refusal_line(limit) is None else None,
             deadline, on_failure=lambda: refusal_line(limit))
    while window(app, TITLE) is not None:
        press(ok)
        wait_for("the window closed by ОК", lambda: None if window(app, TITLE) else True,
                 deadline, SECONDS_PER_PRESS)
    keys = wait_for("the traffic limit in tariffs.ini",
                    lambda: limit_keys(folder) if "mb" in limit_keys(folder) else None,
                    deadline, on_failure=lambda: limit_keys(folder))
    if not re.fullmatch(r"250([.,]0*)?", keys["mb"]):
        sys.exit(f"FAILED: [limit] mb is {keys['mb']!r}")
    for key, value in before.items():
        if keys.get(key) != value:
            sys.exit(f"FAILED: [limit] {key} became {keys.get(key)!r}, was {value!r}")
    print("the traffic limit was refused and then taken over the accessibility bus")


main()
