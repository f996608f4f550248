#!/usr/bin/env bash
# The program driven over the accessibility bus (at-spi2-core on a private session bus with no
# notification service on it, under a private X server): the first-start notice shows in the
# program's own window and its button opens the numbers window; the "[ ? ]" link's press
# returns at once.
#   atspi_windows_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_windows_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_windows_test.sh SOURCE_DIR PROGRAM}

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
  # A private session bus of its own, on which the accessibility bus is started; nothing on
  # it owns org.freedesktop.Notifications.
  exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session -- bash "$0" "$@"
fi

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_session openbox

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 "$app/movira" \
  >"$scratch/program.log" 2>&1 &
started+=($!)
program=$!

/usr/bin/python3 "$source_dir/tests/ui/atspi_windows_test.py" "$program" ||
  { cat "$scratch/program.log" >&2; exit 1; }
echo "passed: the notice's window and the [ ? ] link over the accessibility bus"
