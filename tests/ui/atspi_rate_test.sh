#!/usr/bin/env bash
# A rate typed into the settings window by an assistive tool over the accessibility bus
# (at-spi2-core on a private session bus, under a private X server) is what "ОК" saves.
#   atspi_rate_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_rate_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_rate_test.sh SOURCE_DIR PROGRAM}

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
  # A private session bus of its own, on which the accessibility bus is started.
  exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_session openbox

# Qt talks to the accessibility bus only when asked to, or when a screen reader runs.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 "$app/movira" \
  >"$scratch/program.log" 2>&1 &
started+=($!)
program=$!

# The main window, then "Настройка" clicked by the pointer.
main=
for _ in $(seq 100); do
  for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
    [ "$(xdotool getwindowname "$window")" = " " ] && main=$window
  done
  [ -n "$main" ] && break
  sleep 0.1
done
[ -n "$main" ] || { echo "FAILED: the main window did not show" >&2; exit 1; }
xdotool mousemove --window "$main" $(((120 + 1455 / 2 + 7) / 15)) $(((2880 + 375 / 2 + 7) / 15)) click 1

/usr/bin/python3 "$source_dir/tests/ui/atspi_rate_test.py" "$program" "7,5"

saved=
for _ in $(seq 50); do
  if grep -Eq '^9=7[.,]5' "$app/tariffs.ini" 2>/dev/null; then saved=yes; break; fi
  sleep 0.1
done
[ -n "$saved" ] || { echo "FAILED: ОК did not save the rate set through the bus" >&2; cat "$app/tariffs.ini" >&2 || true; exit 1; }
echo "passed: the rate set through the accessibility bus is saved"
