#!/usr/bin/env bash
# A link up without a number billed by its name from "Что видит программа" over the
# accessibility bus (at-spi2-core on a private session bus, under a private X server): the
# test build of the program on a dial-up tree whose one pppd link dials no number.
#   atspi_billed_link_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_billed_link_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_billed_link_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/ui/atspi_session.sh"
# Nothing on this bus owns org.freedesktop.Notifications: the first-start notice comes in
# the program's own window, whose button opens the numbers window.
on_private_bus "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_session openbox
# Rates for every hour and no billed number, so that the first-start notice comes.
for table in tariffs_work tariffs_holiday; do
  echo "[$table]"
  for hour in $(seq 0 23); do echo "$hour=1.5"; done
done >"$app/tariffs.ini"

start_accessible MOVIRA_TEST_DIALUP_ROOT="$source_dir/tests/fixtures/e2e/dialup_no_number"

drive "$source_dir/tests/ui/atspi_billed_link_test.py" "$program" "$app"
echo "passed: a link without a number billed by its name over the accessibility bus"
