#!/usr/bin/env bash
# Photographs the nine windows (a number's own tariff among them; the archive's chart by days,
# by months and over the limit), the read-me's own window, the tray icon and its menu, the main
# window without a tray and the first-start notice's window, of the program under a private X
# server (openbox draws the title bars, trayer is the notification area), with sample tariffs
# and amounts. The program is its test build, whose clock is set to a day late in a month, so
# that the month's chart has most of its days:
#   take_screenshots.sh BUILD_FOLDER [OUTPUT_FOLDER]
# Needs a build with MOVIRA_TESTS=ON, Xvfb, openbox, trayer, xdotool and ImageMagick's import.
set -euo pipefail

build=${1:?usage: take_screenshots.sh BUILD_FOLDER [OUTPUT_FOLDER]}
out=$(cd "${2:-$(dirname "$0")}" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$build/tests/e2e/movira_e2e"
export MOVIRA_TEST_CLOCK_START=2026-03-24T15:00:00
cp "$source_dir/readme.htm" "$app/"

# The tariffs of the read-me's example, dated days, a limit, today's and this month's amounts, an archive
# entry for every day of this month so far and for most days of the months before it since last year, and
# a call log of this month.
day=24 month=3 year=2026
{
  printf '[localphone]\r\ntariff=0,5\r\n[percentes]\r\npercent=10\r\n[tariffs_work]\r\n'
  for hour in $(seq 0 23); do
    if [ "$hour" -ge 8 ] && [ "$hour" -lt 20 ]; then printf '%s=12,5\r\n' "$hour"; else printf '%s=6\r\n' "$hour"; fi
  done
  printf '[tariffs_holiday]\r\n'
  for hour in $(seq 0 23); do printf '%s=6\r\n' "$hour"; done
  printf '[phones]\r\ni=1\r\n1=1234567\r\n[holidays]\r\ni=3\r\n1=1.1\r\n2=7.1\r\n3=8.3\r\n'
  # The Monday after 8 March off, two dated days of the year's last month, and a limit that
  # the month keeps to: its share a day and the pace are both below the tallest bars.
  printf '[days_off]\r\ni=2\r\n1=9.3.%s\r\n2=31.12.%s\r\n[work_days]\r\ni=1\r\n1=26.12.%s\r\n' "$year" "$year" "$year"
  printf '[limit]\r\nmonth=2000\r\nday=1\r\n'
} >"$app/tariffs.ini"
printf '[summa]\r\nsumma_2=88\r\nsumma_3=1359\r\n[calendar]\r\nday=%s\r\nmonth=%s\r\nyear=%s\r\n' \
  "$day" "$month" "$year" >"$app/config.ini"
{
  printf '[archive]\r\n'
  for d in $(seq 1 "$day"); do printf '%s_%s_%s=%s,%s\r\n' "$d" "$month" "$year" $((d * 37 % 90 + 10)) $((d % 4 * 25)); done
  for y in $((year - 1)) "$year"; do
    for m in $(seq 1 12); do
      [ "$y" -eq "$year" ] && [ "$m" -ge "$month" ] && break
      for d in $(seq 1 28); do
        [ $(((d + m) % 5)) -ne 0 ] && printf '%s_%s_%s=%s\r\n' "$d" "$m" "$y" $(((d * 13 + m * 7) % 70 + 5))
      done
    done
  done
} >"$app/archive.ini"
{
  printf 'start,end,link,number,minutes,amount,seconds\n'
  for d in $(seq 1 "$day"); do
    printf '%04d-%02d-%02dT20:00:00,%04d-%02d-%02dT20:30:00,ppp0,1234567,%s,%s.00,%s\n' \
      "$year" "$month" "$d" "$year" "$month" "$d" $((d * 7 % 40 + 5)) $((d * 37 % 90 + 10)) $(((d * 7 % 40 + 5) * 60))
  done
} >"$app/calls.csv"

start_x_session openbox

px() { echo $((($1 + 7) / 15)); }  # twips to pixels at 96 dots per inch

# Russian settings for the program only: the X tools read window names in their own locale.
LANG=ru_RU.UTF-8 "$app/movira" >/dev/null 2>&1 &
started+=($!)
program=$!
xdotool search --sync --onlyvisible --pid "$program" >/dev/null
sleep 1
# The main window, told from the icon's window in the tray by its width.
main=
for window in $(xdotool search --onlyvisible --pid "$program"); do
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$WIDTH" -eq "$(px 4575)" ]; then main=$window; fi
done
[ -n "$main" ] || { echo "the main window did not show" >&2; exit 1; }

# titled TITLE: the program's shown window of that title, once it is there (up to 10 s).
titled() {
  local window
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --pid "$program"); do
      if [ "$(xdotool getwindowname "$window")" = "$1" ]; then echo "$window"; return 0; fi
    done
    sleep 0.1
  done
  echo "no window \"$1\" showed" >&2
  return 1
}

# shoot FILE WINDOW: photographs the window with the frame the window manager gave it.
shoot() {
  sleep 0.7
  import -frame -window "$2" "$out/$1"
  echo "$out/$1"
}

# click WINDOW LEFT TOP WIDTH HEIGHT: a click in the middle of a control placed in twips.
click() {
  xdotool mousemove --window "$1" "$(px $(($2 + $4 / 2)))" "$(px $(($3 + $5 / 2)))" click 1
}

shoot main_window.png "$main"
# The notification area with the program's icon, enlarged four times to be seen.
import -window "$(xdotool search --onlyvisible --class trayer | head -n1)" png:- | convert - -scale 400% "$out/tray_icon.png"
echo "$out/tray_icon.png"

# The icon's menu, opened by a right click on the icon, and photographed with a strip of
# the screen around it: a menu is a window of its own without a frame.
tray=$(xdotool search --onlyvisible --class trayer | head -n1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
sleep 1
# The menu: the program's tall window that is not the main window.
menu=
for window in $(xdotool search --pid "$program"); do
  [ "$(xdotool getwindowname "$window")" = "Мовира" ] && continue
  eval "$(xdotool getwindowgeometry --shell "$window")"
  if [ "$HEIGHT" -gt 100 ]; then menu=$window; fi
done
[ -n "$menu" ] || { echo "the menu did not show" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$menu")"
import -window root -crop "$((WIDTH + 24))x$((HEIGHT + 24))+$((X - 12))+$((Y - 12))" "$out/tray_menu.png"
echo "$out/tray_menu.png"
# "Номера и праздники…", the menu's third item: down three times, then Enter.
xdotool key Down Down Down Return
dialog=$(titled "Номера и праздники")
shoot numbers_window.png "$dialog"
click "$dialog" 5520 5640 1455 375   # "Отмена"

# menu_item DOWNS: the icon's menu opened again, and its item that many Down keys away.
menu_item() {
  eval "$(xdotool getwindowgeometry --shell "$tray")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 3
  sleep 1
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}

menu_item 4                          # "Даты и тарифы номеров…"
dialog=$(titled "Даты и тарифы номеров")
shoot dates_tariffs_window.png "$dialog"
click "$dialog" $((120 + 4560)) $((3960 + 300)) 2175 375   # "Свой тариф…" of the first number
own=$(titled "Тариф номера 1234567")
shoot own_tariff_window.png "$own"
click "$own" 5520 6840 1455 375      # "Отмена"
click "$dialog" 5520 6000 1455 375   # "Отмена"

menu_item 6                          # "Предел счёта…"
dialog=$(titled "Предел счёта")
shoot limit_window.png "$dialog"
click "$dialog" 3840 2760 1455 375   # "Отмена", below the traffic row

click "$main" 4080 360 315 195                       # "[ ? ]"
dialog=$(titled "О программе")
shoot about_window.png "$dialog"
# "Read Me" where no program of the desktop opens HTML (no xdg-open here): the program's own.
click "$dialog" 3720 960 735 195     # "Read Me"
shoot readme_window.png "$(titled "Описание программы")"
xdotool key Escape
click "$dialog" 3360 3000 1455 375   # "OK"

click "$main" 120 2880 1455 375                      # "Настройка"
dialog=$(titled "Настройка")
shoot settings_window.png "$dialog"
click "$dialog" 5520 6840 1455 375     # "Отмена"

click "$main" $((120 + 3285)) $((720 + 1560)) 810 195  # "[ Архив ]"
dialog=$(titled "Архив")
shoot archive_window.png "$dialog"
# Last year's months as bars: the chart's second list's second item, then the year before.
click "$dialog" $((5400 + 1680)) $((120 + 360)) 2175 315
sleep 0.5
xdotool key Down Return
click "$dialog" $((120 + 1680)) $((120 + 720)) 1335 315
sleep 0.5
xdotool key Up Return
shoot archive_year.png "$dialog"
click "$dialog" 3720 6000 1455 375         # "OK"

xdotool windowactivate --sync "$main" key alt+F4     # the close box
dialog=$(titled "Подтверждение")
shoot exit_window.png "$dialog"
xdotool key Escape                                    # "Отмена"

# Over the limit: a limit below this month's amount, written into tariffs.ini as by hand, which
# the program reads again.
sed -i 's/^month=2000\r$/month=700\r/' "$app/tariffs.ini"
sleep 2
click "$main" $((120 + 3285)) $((720 + 1560)) 810 195  # "[ Архив ]"
dialog=$(titled "Архив")
shoot archive_over_limit.png "$dialog"
click "$dialog" 3720 6000 1455 375         # "OK"

# Without a notification area: trayer ended, the main window comes onto the taskbar with the
# line that says so and the "Меню" button, and the menu opens from there.
kill "$tray_pid"
for _ in $(seq 100); do
  main=$(titled "Мовира")
  eval "$(xdotool getwindowgeometry --shell "$main")"
  [ "$HEIGHT" -gt "$(px 3375)" ] && break
  sleep 0.1
done
shoot main_window_no_tray.png "$main"

# The first-start notice without a notification service: the program again, with no billed
# number and no session bus.
kill "$program"
wait "$program" 2>/dev/null || true
sed -i 's/^1=1234567\r$/1=\r/' "$app/tariffs.ini"
env -u DBUS_SESSION_BUS_ADDRESS LANG=ru_RU.UTF-8 "$app/movira" /minsize >/dev/null 2>&1 &
started+=($!)
program=$!
shoot notice_window.png "$(titled "Мовира: Мовира ничего не считает")"
