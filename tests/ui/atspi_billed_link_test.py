"""Bills a link without a number by its name, as a screen reader's user does: the numbers
window, opened from the first-start notice, names the link "mobile" up without a number; its
"В платные" writes the name into tariffs.ini at once and the link is charged. Run by
atspi_billed_link_test.sh."""
import os
import sys

from atspi_support import (file_text, SECONDS_IN_ALL, Atspi, Deadline, application, named, press,
                           wait_for, window)

BUTTON = "Оплачивать соединение «mobile»"


def label_reading(within, text):
    return named(within, Atspi.Role.LABEL, text)


def day_amount(folder):
    for line in file_text(os.path.join(folder, "config.ini")).splitlines():
        if line.startswith("summa_2="):
            return float(line.split("=", 1)[1].replace(",", "."))
    return 0.0


def main():
    pid, folder = int(sys.argv[1]), sys.argv[2]
    deadline = Deadline(SECONDS_IN_ALL)
    app = wait_for("the program", lambda: application(pid), deadline)
    notice = wait_for("the first-start notice",
                      lambda: window(app, "Мовира: Мовира ничего не считает"), deadline)
    act = wait_for("the notice's button",
                   lambda: named(notice, Atspi.Role.PUSH_BUTTON, "Задать номера…"), deadline)
    press(act)
    numbers = wait_for("the numbers window", lambda: window(app, "Номера и праздники"),
                       deadline)
    wait_for("the link without a number shown",
             lambda: label_reading(numbers, "Соединение без номера: «mobile»"), deadline)
    wait_for("that it is not charged", lambda: label_reading(numbers, "Оно бесплатное."),
             deadline)
    button = wait_for("the button that bills it",
                      lambda: named(numbers, Atspi.Role.PUSH_BUTTON, BUTTON), deadline)
    if not button.get_state_set().contains(Atspi.StateType.SENSITIVE):
        sys.exit("FAILED: the button is off for a link billed by nothing")
    if day_amount(folder) != 0:
        sys.exit("FAILED: the link was charged before it was billed")
    if not press(button):
        sys.exit("FAILED: the button refused the press")

    # Written at once, not on the window's "ОК".
    tariffs = os.path.join(folder, "tariffs.ini")
    wait_for("the name in tariffs.ini",
             lambda: True if "[billed_links]\ni=1\n1=mobile\n" in
             file_text(tariffs) else None, deadline, on_failure=lambda: file_text(tariffs))
    wait_for("the link charged", lambda: True if day_amount(folder) > 0 else None, deadline)
    wait_for("the window saying so", lambda: label_reading(numbers, "Сейчас оно оплачивается."),
             deadline)
    wait_for("the button off", lambda: None if button.get_state_set().contains(
        Atspi.StateType.SENSITIVE) else True, deadline)
    print("the link without a number was billed by its name over the accessibility bus")


main()
