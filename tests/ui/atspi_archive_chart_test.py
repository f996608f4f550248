"""The archive window's chart as a screen reader meets it, over the accessibility bus: the
chart named by what it shows, every bar and the limit's lines in its description, the bill's
pace as text; Tab reaches it, the arrows move along the days and each move is announced by a
new name, as the line under the chart says it; in the year's view Enter on a month opens that
month. Run by atspi_archive_chart_test.sh on its fixture (today 10 March 2026)."""
import sys

from atspi_support import (Atspi, Deadline, Heard, SECONDS_IN_ALL, application, focused, key,
                           named, press, wait_for, window, with_role)

MONTH = "деньги по дням: март 2026"


def check(what, seen, wanted):
    if seen != wanted:
        sys.exit(f"FAILED: {what} reads {seen!r}, not {wanted!r}")


def main():
    deadline = Deadline(SECONDS_IN_ALL)
    heard = Heard()
    app = wait_for("the program", lambda: application(int(sys.argv[1])), deadline)
    link = wait_for("the link [ Архив ]", lambda: named(app, Atspi.Role.LINK, "[ Архив ]"),
                    deadline)
    press(link)
    archive = wait_for("the archive window", lambda: window(app, "Архив"), deadline)
    chart = wait_for("the chart", lambda: with_role(archive, Atspi.Role.CHART), deadline)

    check("the chart's name", chart.get_name(), MONTH)

    # Heard as a change of the chart's name, or read from it: under load the bridge may start
    # sending its events only after the first moves.
    def announced(text):
        return True if heard.name(text) or chart.get_name() == text else None

    said = chart.get_description().split("\n")
    check("the number of the description's lines (31 days, the limit and the pace)",
          len(said), 33)
    for line, text in [(0, "1 марта, вс, выходной: 0 р., 0 мин."),
                       (1, "2 марта, пн: 10 р., 12 мин."),
                       (8, "9 марта, пн, праздник или выходной по дате: 0 р., 0 мин."),
                       (9, "10 марта, вт, сегодня: 5 р., 0 мин."),
                       (31, "предел в день: 10 р."), (32, "можно в день: 12 р.")]:
        check(f"the description's line {line + 1}", said[line], text)
    wait_for("the forecast and the pace as text",
             lambda: named(archive, Atspi.Role.LABEL,
                           "Прогноз счёта: 170 р.\nМожно тратить 12 р. в день до 31.03"),
             deadline)

    # From the button after it, Shift+Tab reaches the chart, which starts on today.
    ok = wait_for("the window's OK", lambda: named(archive, Atspi.Role.PUSH_BUTTON, "OK"),
                  deadline)
    ok.grab_focus()
    wait_for("OK focused", lambda: True if focused(ok) else None, deadline)
    key("shift+Tab")
    wait_for("the chart focused by Shift+Tab", lambda: True if focused(chart) else None,
             deadline)
    wait_for("today announced", lambda: announced(MONTH + ": 10 марта, вт, сегодня: 5 р., 0 мин."),
             deadline, on_failure=lambda: heard.names)
    key("Left")
    key("Left")
    day = "8 марта, вс, выходной: 40 р., 0 мин."
    wait_for("the 8th announced", lambda: announced(f"{MONTH}: {day}"), deadline,
             on_failure=lambda: heard.names)
    check("the chart's name once announced", chart.get_name(), f"{MONTH}: {day}")
    wait_for("the 8th in the line under the chart",
             lambda: named(archive, Atspi.Role.LABEL, day), deadline)

    # The year: the view list before the chart, its second item, then February opened from
    # its bar. A list is named on the bus by its chosen item.
    key("shift+Tab")
    views = wait_for("the view list", lambda: named(archive, Atspi.Role.COMBO_BOX,
                                                    "Месяц по дням"), deadline)
    wait_for("the view list focused", lambda: True if focused(views) else None, deadline)
    key("Down")
    year = "деньги по месяцам 2026 года"
    wait_for("the year's view announced", lambda: announced(year), deadline,
             on_failure=lambda: heard.names)
    key("Tab")
    wait_for("the current month announced",
             lambda: announced(f"{year}: март 2026, текущий месяц: 55 р., 12 мин."), deadline,
             on_failure=lambda: heard.names)
    key("Left")
    wait_for("February announced", lambda: announced(f"{year}: февраль 2026: 30 р., 0 мин."),
             deadline, on_failure=lambda: heard.names)
    key("Return")
    wait_for("February's days announced", lambda: announced("деньги по дням: февраль 2026"),
             deadline, on_failure=lambda: heard.names)
    check("the chart's description once February opened",
          chart.get_description().split("\n")[19], "20 февраля, пт: 30 р., 0 мин.")
    print("the archive's chart read, moved along and opened over the accessibility bus")


main()
