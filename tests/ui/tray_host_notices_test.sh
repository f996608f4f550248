#!/usr/bin/env bash
# TrayHostNotices under a private X server, on a private D-Bus session bus.
#   tray_host_notices_test.sh SOURCE_DIR TEST_PROGRAM
set -euo pipefail

source_dir=${1:?usage: tray_host_notices_test.sh SOURCE_DIR TEST_PROGRAM}
test_program=${2:?usage: tray_host_notices_test.sh SOURCE_DIR TEST_PROGRAM}

source "$source_dir/tests/support/tray_host_session.sh"
enter_tray_host_bus "$source_dir" "$0" "$@"
source "$source_dir/bench/ui/x_session.sh"
start_x_server
QT_QPA_PLATFORM=xcb "$test_program"
