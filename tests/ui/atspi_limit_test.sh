#!/usr/bin/env bash
# The traffic limit typed into the limit window over the accessibility bus (at-spi2-core on a
# private session bus, under a private X server with no notification area): the test build
# of the program, its window opened from the "Меню" button's menu.
#   atspi_limit_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_limit_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_limit_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/ui/atspi_session.sh"
# A bus of its own: a StatusNotifierItem watcher on the desktop's would count as a
# notification area, and the "Меню" button shows only without one.
on_private_bus "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_server
start_window_manager openbox
# A billed number, so that no first-start notice comes; no link up.
cp "$source_dir/tests/fixtures/e2e/tariffs.ini" "$app/tariffs.ini"
mkdir -p "$scratch/no_links"

start_accessible MOVIRA_TEST_DIALUP_ROOT="$scratch/no_links"

drive "$source_dir/tests/ui/atspi_limit_test.py" "$program" "$app"
echo "passed: the traffic limit set over the accessibility bus"
