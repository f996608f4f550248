#!/usr/bin/env bash
# The traffic limit typed into the limit window over the accessibility bus (at-spi2-core on a
# private session bus, under a private X server with no notification area): the test build
# of the program, its window opened from the "Меню" button's menu.
#   atspi_limit_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_limit_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_limit_test.sh SOURCE_DIR PROGRAM}

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
  # A bus of its own: a StatusNotifierItem watcher on the desktop's would count as a
  # notification area, and the "Меню" button shows only without one.
  exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_server
start_window_manager openbox
# A billed number, so that no first-start notice comes; no link up.
cp "$source_dir/tests/fixtures/e2e/tariffs.ini" "$app/tariffs.ini"
mkdir -p "$scratch/no_links"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  MOVIRA_TEST_DIALUP_ROOT=$scratch/no_links "$app/movira" >"$scratch/program.log" 2>&1 &
started+=($!)
program=$!

/usr/bin/python3 "$source_dir/tests/ui/atspi_limit_test.py" "$program" "$app" ||
  { cat "$scratch/program.log" >&2; exit 1; }
echo "passed: the traffic limit set over the accessibility bus"
