#!/usr/bin/env bash
# A rate typed into the settings window by an assistive tool over the accessibility bus
# (at-spi2-core on a private session bus, under a private X server) is what "ОК" saves.
#   atspi_rate_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_rate_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_rate_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/ui/atspi_session.sh"
# A private session bus of its own, on which the accessibility bus is started.
on_private_bus "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_session openbox

start_accessible

# The settings window is opened, filled and accepted through the bus.
drive "$source_dir/tests/ui/atspi_rate_test.py" "$program" "7,5"

saved=
# Up to 30 s: the write follows the press, which a loaded machine may delay.
for _ in $(seq 300); do
  if grep -Eq '^9=7[.,]5' "$app/tariffs.ini" 2>/dev/null; then saved=yes; break; fi
  sleep 0.1
done
[ -n "$saved" ] || { echo "FAILED: ОК did not save the rate set through the bus" >&2; cat "$app/tariffs.ini" >&2 || true; exit 1; }
echo "passed: the rate set through the accessibility bus is saved"
