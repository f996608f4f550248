#!/usr/bin/env bash
# The real program under a private X server with openbox and a real notification area
# (trayer), driven by a real pointer: a right click on the icon, "Номера и праздники…" in
# its menu, a number typed and "ОК". The fake dial-up link that dials that number is then
# charged within two seconds, and tariffs.ini holds the number.
#   tray_pointer_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: tray_pointer_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: tray_pointer_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
fixtures=$source_dir/tests/fixtures/e2e
# The fixture's rates without its billed number: nothing is charged until one is given.
sed '/^\[phones\]/,/^\[/{/^\[phones\]/d;/^\[/!d}' "$fixtures/tariffs.ini" >"$app/tariffs.ini"
grep -q '^\[phones\]' "$app/tariffs.ini" && { echo "the fixture still has its numbers" >&2; exit 1; }

start_x_session openbox

MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup LANG=C.UTF-8 LC_ALL=C.UTF-8 "$app/movira" /minsize \
  >"$scratch/program.log" 2>&1 &
started+=($!)
program=$!

test_name=tray_pointer_test
source "$source_dir/tests/support/program_windows.sh"

is_icon() { [ "$1" -le 32 ] && [ "$2" -le 32 ]; }
is_notice() { [[ "$3" == "Мовира: "* ]]; }
is_menu() { [ "$2" -gt 100 ] && [ "$3" != "Мовира" ] && [ "$3" != "Номера и праздники" ] && ! is_notice "$@"; }
is_numbers_window() { [ "$3" = "Номера и праздники" ]; }

icon=$(window_of is_icon) || failed "the icon did not come into the notification area"
# The first start's notice (no billed number yet, and no notification service on the bus)
# comes a moment after the icon, in a window of the program's own; the menu is opened once
# it is there, so that it does not come up over the menu.
window_of is_notice >/dev/null || failed "the first start's notice did not come"
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))" click 3

menu=$(window_of is_menu) || failed "a right click on the icon opened no menu"
eval "$(xdotool getwindowgeometry --shell "$menu")"
# The third item, "Номера и праздники…": items are 21 pixels high in the program's fonts at
# 96 dots per inch, the first one's middle 9 pixels below the menu's top, and no separator
# comes before the third.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 9 + 21 * 2))"
sleep 0.3
xdotool click 1

numbers=$(window_of is_numbers_window) || failed "\"Номера и праздники…\" opened no window"
px() { echo $((($1 + 7) / 15)); }  # twips to pixels at 96 dots per inch
# click WINDOW LEFT TOP WIDTH HEIGHT: the middle of a control placed in twips.
click() {
  xdotool mousemove --window "$1" "$(px $(($2 + $4 / 2)))" "$(px $(($3 + $5 / 2)))" click 1
  sleep 0.2
}
click "$numbers" $((120 + 120)) $((120 + 2340)) 3120 285   # the number box
xdotool type --delay 20 "555-12-34"
click "$numbers" $((120 + 120)) $((120 + 2760)) 975 375    # "Добавить"
grep -q '^summa_2=1[.,]5' "$app/config.ini" 2>/dev/null && failed "charged before the number was given"
click "$numbers" 3960 5640 1455 375                        # "ОК"
# The window's last tick and the watch's next: within two seconds of "ОК".
charged=
for _ in $(seq 20); do
  if grep -q '^summa_2=1[.,]5' "$app/config.ini" 2>/dev/null; then charged=yes; break; fi
  sleep 0.1
done
[ -n "$charged" ] || failed "the link to the number was not charged within two seconds"
for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
  [ "$(xdotool getwindowname "$window")" = "Номера и праздники" ] && failed "the window stayed open after ОК"
done
grep -q '^\[phones\]' "$app/tariffs.ini" || failed "tariffs.ini has no [phones]"
grep -q '^i=1' "$app/tariffs.ini" || failed "tariffs.ini does not count one number"
grep -q '^1=555-12-34' "$app/tariffs.ini" || failed "tariffs.ini does not hold the number as typed"
echo "passed: the number given through the tray menu is charged and stored"
