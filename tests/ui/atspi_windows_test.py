"""Drives the program as a screen reader does, over the accessibility bus, on a session bus
with no notification service: the first-start notice comes in the program's own window,
whose button opens "Номера и праздники"; pressing the "[ ? ]" link returns at once, and About
opens after it. Run by atspi_windows_test.sh."""
import sys
import time

from atspi_support import (SECONDS_IN_ALL, Atspi, Deadline, GLib, application, named, press,
                           wait_for, window)

# A press that waited on the window it opened would take until the window closed; the
# accessibility library gives up on a call long before that.
SECONDS_A_PRESS_MAY_TAKE = 2


def timed_press(node, what):
    started = time.monotonic()
    try:
        done = press(node)
    except GLib.Error as error:
        sys.exit(f"FAILED: pressing {what} did not return: {error.message}")
    took = time.monotonic() - started
    if took > SECONDS_A_PRESS_MAY_TAKE:
        sys.exit(f"FAILED: pressing {what} took {took:.1f} s")
    if not done:
        sys.exit(f"FAILED: {what} refused the press")


def main():
    pid = int(sys.argv[1])
    deadline = Deadline(SECONDS_IN_ALL)
    app = wait_for("the program", lambda: application(pid), deadline)

    # The window the link opens is modal: About first, then the notice behind it.
    link = wait_for("the link [ ? ]", lambda: named(app, Atspi.Role.LINK, "[ ? ]"), deadline)
    timed_press(link, "the link [ ? ]")
    about = wait_for("About opened after the press", lambda: window(app, "О программе"),
                     deadline)
    ok = wait_for("About's OK", lambda: named(about, Atspi.Role.PUSH_BUTTON, "OK"), deadline)
    timed_press(ok, "About's OK")
    wait_for("About closed", lambda: None if window(app, "О программе") else True, deadline)

    notice = wait_for("the first-start notice in a window of its own",
                      lambda: window(app, "Мовира: Мовира ничего не считает"), deadline)
    text = notice.get_description()
    if not text.startswith("Пока не задан ни один платный номер"):
        sys.exit(f"FAILED: the notice reads {text!r}")
    act = wait_for("the notice's button",
                   lambda: named(notice, Atspi.Role.PUSH_BUTTON, "Задать номера…"), deadline)
    timed_press(act, "the notice's button")
    wait_for("the numbers window opened by the notice",
             lambda: window(app, "Номера и праздники"), deadline)
    wait_for("the notice gone with its action",
             lambda: None if window(app, "Мовира: Мовира ничего не считает") else True,
             deadline)
    print("the notice's window and the link answered at once over the accessibility bus")


main()
