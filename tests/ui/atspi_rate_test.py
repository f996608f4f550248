"""Opens the settings window, sets a rate box of it through the accessibility bus, as a
screen reader or voice control does, then presses "ОК" the same way. Run by
atspi_rate_test.sh.

Every step waits on what it needs to see, within one bound for the whole run: on a loaded
machine the program, its windows and their accessible objects come late, and a press may
come before the window can take it."""
import sys

from atspi_support import (SECONDS_IN_ALL, Atspi, Deadline, GLib, application, named, press,
                           wait_for, window)

# A press of "Настройка" that opened nothing by then is made again; a second press while
# the window is open only brings it to the front.
SECONDS_PER_PRESS = 4


def open_or_gone(app):
    return "gone" if window(app, "Настройка") is None else "open"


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
