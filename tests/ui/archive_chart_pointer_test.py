"""The archive window's chart under a real pointer (xdotool, through the X server): hovering
a day's bar says that day's figures in the line under the chart; in the year's view a click
on a month's bar opens that month's days. The chart's place and the line are read over the
accessibility bus. Run by atspi_archive_chart_test.sh on its fixture (today 10 March 2026)."""
import subprocess
import sys

from atspi_support import (Atspi, Deadline, SECONDS_IN_ALL, application, focused, key, named, press,
                           wait_for, window, with_role)

# Pixels of the chart above and under its bars (the legend and the scale; the labels) and
# beside them.
ABOVE, UNDER, BESIDE = 30, 16, 2


def pointer_to_bar(chart, index, count):
    """The pointer moved to the middle of the bar's column."""
    place = chart.get_extents(Atspi.CoordType.SCREEN)
    column = (place.width - 2 * BESIDE) / count
    x = place.x + BESIDE + int(column * (index + 0.5))
    y = place.y + ABOVE + (place.height - ABOVE - UNDER) // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)


def main():
    deadline = Deadline(SECONDS_IN_ALL)
    app = wait_for("the program", lambda: application(int(sys.argv[1])), deadline)
    press(wait_for("the link [ Архив ]", lambda: named(app, Atspi.Role.LINK, "[ Архив ]"),
                   deadline))
    archive = wait_for("the archive window", lambda: window(app, "Архив"), deadline)
    chart = wait_for("the chart", lambda: with_role(archive, Atspi.Role.CHART), deadline)

    for day, said in [(8, "8 марта, вс, выходной: 40 р., 0 мин."),
                      (2, "2 марта, пн: 10 р., 12 мин."),
                      (31, "31 марта, вт: 0 р., 0 мин.")]:
        pointer_to_bar(chart, day - 1, 31)
        wait_for(f"the {day}th under the pointer in the line under the chart",
                 lambda: named(archive, Atspi.Role.LABEL, said), deadline)

    # The year's view from the view list before the chart, which the click gave the focus.
    subprocess.run(["xdotool", "click", "1"], check=True)
    key("shift+Tab")
    views = wait_for("the view list",
                     lambda: named(archive, Atspi.Role.COMBO_BOX, "Месяц по дням"), deadline)
    wait_for("the view list focused", lambda: True if focused(views) else None, deadline)
    key("Down")
    year = "деньги по месяцам 2026 года"
    wait_for("the year's view", lambda: True if chart.get_name() == year else None, deadline,
             on_failure=chart.get_name)
    pointer_to_bar(chart, 0, 12)
    wait_for("January under the pointer",
             lambda: named(archive, Atspi.Role.LABEL, "январь 2026: 7 р., 0 мин."), deadline)
    subprocess.run(["xdotool", "click", "1"], check=True)
    wait_for("January's days opened by the click",
             lambda: True if chart.get_name() == "деньги по дням: январь 2026" else None,
             deadline, on_failure=chart.get_name)
    if chart.get_description().split("\n")[14] != "15 января, чт: 7 р., 0 мин.":
        sys.exit(f"FAILED: January's 15th reads {chart.get_description().split(chr(10))[14]!r}")
    wait_for("the month list on January",
             lambda: named(archive, Atspi.Role.COMBO_BOX, "Январь"), deadline)
    print("the archive's chart answered a real pointer")


main()
