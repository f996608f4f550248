#!/usr/bin/env bash
# System calls per second with one link up: the test build on a dial-up tree whose link dials
# a billed number, billed by volume (its byte counters read every second) beside the same
# link billed by time only and beside the minimal Qt tray program, all traced by strace -f -c
# through the same period under a private X server with a tray host. Prints two Markdown rows.
#
#   link_syscalls.sh BUILD_FOLDER [SECONDS]     (SECONDS defaults to 60)
set -euo pipefail

build=${1:?usage: link_syscalls.sh BUILD_FOLDER [SECONDS]}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../../tests/fixtures/e2e

source "$here/../ui/x_session.sh"
source "$here/syscall_trace.sh"
prepare_program_folder "$build/tests/e2e/movira_e2e"
root=$scratch/dialup
cp -r "$fixtures/dialup" "$root"
mkdir -p "$root/sys/class/net/ppp0/statistics"
echo 123456 >"$root/sys/class/net/ppp0/statistics/rx_bytes"
echo 65432 >"$root/sys/class/net/ppp0/statistics/tx_bytes"
for kind in time volume; do
  mkdir -p "$scratch/$kind" "$runtime_scratch/$kind"
  chmod 700 "$runtime_scratch/$kind"
  cp "$fixtures/tariffs.ini" "$scratch/$kind/"
  ln "$app/movira" "$scratch/$kind/movira_e2e"
done
printf '[volume]\r\nprice=1\r\n' >>"$scratch/volume/tariffs.ini"
start_x_session

# start BINARY [RUNTIME]: runs it hidden and waits until its icon shows; sets pid.
start() {
  XDG_RUNTIME_DIR=${2:-$XDG_RUNTIME_DIR} MOVIRA_TEST_DIALUP_ROOT=$root "$1" /minsize \
    >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  wait_for_window "$pid" "$1"
}

start "$scratch/volume/movira_e2e" "$runtime_scratch/volume"; volume_pid=$pid
start "$scratch/time/movira_e2e" "$runtime_scratch/time"; time_pid=$pid
start "$build/bench/ui/tray_floor"; floor_pid=$pid
trace_together volume "$volume_pid" time "$time_pid" floor "$floor_pid"

volume_rate=$(calls_per_second volume)
time_rate=$(calls_per_second time)
floor_rate=$(calls_per_second floor)
echo "| System calls per second, one link up billed by volume (strace -f -c, $seconds s) | $volume_rate | the minimal Qt tray program | $floor_rate | $(ratio "$volume_rate" "$floor_rate") | none set |"
echo "| The same | $volume_rate | the same link billed by time only | $time_rate | $(ratio "$volume_rate" "$time_rate") | ≤ 3 |"
