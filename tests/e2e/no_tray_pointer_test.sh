#!/usr/bin/env bash
# The real program under a private X server with openbox and no notification area (no tray
# window, no StatusNotifierItem watcher on a private session bus), driven by a real pointer.
# A right click on the main window opens the program's menu, whose "Предел счёта…" opens its
# window; the "Меню" button opens the same menu, whose "Экспорт архива…" opens its window and
# whose "Запускать при входе в систему" writes the autostart entry.
#   no_tray_pointer_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: no_tray_pointer_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: no_tray_pointer_test.sh SOURCE_DIR PROGRAM}

# A bus of its own: a watcher on the desktop's bus would count as a notification area.
if [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
  exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
export XDG_CONFIG_HOME=$scratch/config
entry=$XDG_CONFIG_HOME/autostart/io.github.movira.Movira.desktop
fixtures=$source_dir/tests/fixtures/e2e

# A billed number: the first-start notice's window has no part in this test.
cp "$fixtures/tariffs.ini" "$app/tariffs.ini"

start_x_server
start_window_manager openbox

MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup LANG=C.UTF-8 LC_ALL=C.UTF-8 "$app/movira" \
  >"$scratch/program.log" 2>&1 &
started+=($!)
program=$!

test_name=no_tray_pointer_test
source "$source_dir/tests/support/program_windows.sh"

is_main() { [ "$3" = "Мовира" ]; }
is_notice() { [[ "$3" == "Мовира: "* ]]; }
is_menu() { [ "$2" -gt 100 ] && [ "$3" != "Мовира" ] && ! is_notice "$@"; }
titled() { local title=$1; shift; [ "$3" = "$title" ]; }

px() { echo $((($1 + 7) / 15)); }  # twips to pixels at 96 dots per inch
# item MENU INDEX [SEPARATORS_PIXELS]: a click on the menu's item of that index from the top:
# items are 21 pixels high in the program's fonts at 96 dots per inch, the first one's middle
# 9 pixels below the menu's top, and a separator before the item adds about 4.
item() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 9 + 21 * $2 + ${3:-0}))"
  sleep 0.3
  xdotool click 1
}

main=$(window_of is_main) || failed "the main window did not show"
# A right click on a blank spot of the frame, left of "[ Архив ]".
xdotool mousemove --window "$main" "$(px 1200)" "$(px $((720 + 1650)))" click 3
menu=$(window_of is_menu) || failed "a right click on the main window opened no menu"
item "$menu" 5                                              # "Предел счёта…"
limit=$(window_of titled "Предел счёта") || failed "\"Предел счёта…\" opened no window"
xdotool windowactivate --sync "$limit" key Escape
window_gone "Предел счёта" || failed "Escape left \"Предел счёта\" open"

# The "Меню" button, between "Настройка" and "Свернуть".
xdotool mousemove --window "$main" "$(px $((1680 + 1215 / 2)))" "$(px $((2880 + 375 / 2)))" click 1
menu=$(window_of is_menu) || failed "the \"Меню\" button opened no menu"
item "$menu" 6                                              # "Экспорт архива…"
export_window=$(window_of titled "Экспорт архива") || failed "\"Экспорт архива…\" opened no window"
xdotool windowactivate --sync "$export_window" key Escape
window_gone "Экспорт архива" || failed "Escape left \"Экспорт архива\" open"

[ -e "$entry" ] && failed "the autostart entry is there before it was asked for"
xdotool mousemove --window "$main" "$(px $((1680 + 1215 / 2)))" "$(px $((2880 + 375 / 2)))" click 1
menu=$(window_of is_menu) || failed "the \"Меню\" button opened no menu the second time"
item "$menu" 9 4                                            # "Запускать при входе в систему"
for _ in $(seq 50); do [ -e "$entry" ] && break; sleep 0.1; done
[ -e "$entry" ] || failed "the menu's autostart item wrote no entry"
grep -q '^Exec=' "$entry" || failed "the autostart entry has no Exec line"
echo "passed: without a notification area the main window's right click and its \"Меню\" button reach the program's menu"
