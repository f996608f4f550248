#!/usr/bin/env bash
# The program driven over the accessibility bus (at-spi2-core on a private session bus with no
# notification service on it, under a private X server): the first-start notice shows in the
# program's own window and its button opens the numbers window; the "[ ? ]" link's press
# returns at once.
#   atspi_windows_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: atspi_windows_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: atspi_windows_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/ui/atspi_session.sh"
# A private session bus of its own, on which the accessibility bus is started; nothing on
# it owns org.freedesktop.Notifications.
on_private_bus "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"
prepare_program_folder "$program_file"
start_x_session openbox

start_accessible

drive "$source_dir/tests/ui/atspi_windows_test.py" "$program"
echo "passed: the notice's window and the [ ? ] link over the accessibility bus"
