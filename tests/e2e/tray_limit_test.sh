#!/usr/bin/env bash
# The real program under a private X server with a real notification area (trayer), on a
# clock 60 times fast: without a limit its icon has no red mark; with a limit the charges
# pass, the icon in the notification area gets the mark and the program shows a notification
# (with no notification service on the bus, Qt's own balloon beside the icon).
#   tray_limit_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: tray_limit_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: tray_limit_test.sh SOURCE_DIR PROGRAM}

if [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
  # A session bus of its own with no StatusNotifierWatcher and no notification service on
  # it, so the icon goes into trayer and the notification is Qt's balloon, whatever bus the
  # caller has; and no bus is started for the X server and left behind.
  unset DBUS_SESSION_BUS_ADDRESS
  exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session \
    --config-file="$source_dir/tests/support/private_session_bus.conf" -- bash "$0" "$@"
fi

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
fixtures=$source_dir/tests/fixtures/e2e
start_x_session

program=
failed() {
  echo "FAILED: $1" >&2
  local kept
  import -window root "$scratch/screen.png" 2>/dev/null &&
    kept=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/tray_limit_test.XXXXXX") &&
    cp "$scratch/screen.png" "$kept" && echo "(screen as it was: kept as $kept)" >&2
  cat "$scratch/program.log" >&2 2>/dev/null || true
  exit 1
}

# run_program: the program from its folder, hidden, with the fixture's billed link up.
run_program() {
  MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup MOVIRA_TEST_CLOCK_SCALE=60 LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    "$app/movira" /minsize >"$scratch/program.log" 2>&1 &
  started+=($!)
  program=$!
}

# program_windows TEST: the program's shown windows for which TEST "$WIDTH $HEIGHT" holds.
program_windows() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if "$@" "$WIDTH" "$HEIGHT"; then echo "$window"; fi
  done
}
is_icon() { [ "$1" -le 32 ] && [ "$2" -le 32 ]; }
is_larger() { [ "$1" -gt 32 ] || [ "$2" -gt 32 ]; }

icon_window() {
  local icon
  for _ in $(seq 200); do
    icon=$(program_windows is_icon | head -n1)
    [ -n "$icon" ] && { echo "$icon"; return 0; }
    sleep 0.1
  done
  return 1
}

# red_pixels WINDOW: how many strongly red pixels the lower right quarter of the window shows.
red_pixels() {
  import -window "$1" "$scratch/icon.png"
  convert "$scratch/icon.png" -gravity SouthEast -crop 50%x50%+0+0 +repage -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 && $3 + 0 > 170 && $4 + 0 < 80 && $5 + 0 < 80 { n++ } END { print n + 0 }'
}

# charged_minutes AT_LEAST: waits until config.ini holds at least that many minutes at 1.5.
wait_for_day_amount() {
  for _ in $(seq 200); do
    local amount
    amount=$(sed -n 's/^summa_2=\([0-9]*\).*/\1/p' "$app/config.ini" 2>/dev/null | head -n1)
    [ -n "$amount" ] && [ "$amount" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Without a limit: charged, and no mark.
cp "$fixtures/tariffs.ini" "$app/tariffs.ini"
run_program
icon=$(icon_window) || failed "the icon did not come into the notification area"
wait_for_day_amount 3 || failed "the billed link was not charged"
sleep 0.5
[ "$(red_pixels "$icon")" -eq 0 ] || failed "the icon has a red mark without a limit"
[ -z "$(program_windows is_larger)" ] || failed "a window showed without a limit"
kill "$program"
wait "$program" 2>/dev/null || true

# A limit of 2 rubles, already passed by today's archive: the next charge gives the warning.
printf '[limit]\r\nmonth=2\r\n' >>"$app/tariffs.ini"
run_program
icon=$(icon_window) || failed "the icon did not come back into the notification area"
marked=
for _ in $(seq 200); do
  if [ "$(red_pixels "$icon")" -gt 0 ]; then marked=yes; break; fi
  sleep 0.1
done
[ -n "$marked" ] || failed "the icon in the notification area got no red mark over the limit"
balloon=
for _ in $(seq 200); do
  if [ -n "$(program_windows is_larger)" ]; then balloon=yes; break; fi
  sleep 0.1
done
[ -n "$balloon" ] || failed "no notification showed when the limit was reached"
grep -q '^warned=100' "$app/config.ini" || failed "config.ini does not hold the warning as given"
echo "passed: no mark without a limit; over it the icon is marked and a notification shows"
