#!/usr/bin/env bash
# The archive window's chart of the test build, its clock set to 10 March 2026 at noon, on a
# small archive, with the accessibility bus (at-spi2-core on a private session bus) under a
# private X server with openbox: DRIVER, a Python file, drives it and reads it over the bus.
#   atspi_archive_chart_test.sh SOURCE_DIR PROGRAM DRIVER
set -euo pipefail

source_dir=${1:?usage: atspi_archive_chart_test.sh SOURCE_DIR PROGRAM DRIVER}
program_file=${2:?usage: atspi_archive_chart_test.sh SOURCE_DIR PROGRAM DRIVER}
driver=${3:?usage: atspi_archive_chart_test.sh SOURCE_DIR PROGRAM DRIVER}

source "$source_dir/tests/ui/atspi_session.sh"
on_private_bus "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
# A billed number (no first-start notice), a limit of 310 from the 1st, the 9th a holiday;
# in March 10, 40 and 5 on the 2nd, the 8th and the 10th, and a call of 12 minutes on the 2nd.
cp "$source_dir"/tests/fixtures/archive_chart/{tariffs.ini,archive.ini,calls.csv} "$app/"
mkdir "$scratch/no_links"
start_x_session openbox

# The fixture's days are local days of a zone that is the same everywhere.
start_accessible TZ=UTC0 MOVIRA_TEST_CLOCK_START=2026-03-10T12:00:00 \
  MOVIRA_TEST_DIALUP_ROOT="$scratch/no_links"

drive "$driver" "$program"
