#!/usr/bin/env bash
# System calls per idle second, no link up: the program beside the minimal Qt program with
# a tray icon and a 1-second timer (tray_floor, without text), both traced by strace -f -c through
# the same period under a private X server with a tray host. Prints one Markdown table row.
#
#   idle_syscalls.sh BUILD_FOLDER [SECONDS]     (SECONDS defaults to 60)
#
# KEEP_TRACES=FOLDER keeps strace's two tables there, to see which calls they are.
set -euo pipefail

build=${1:?usage: idle_syscalls.sh BUILD_FOLDER [SECONDS]}
seconds=${2:-60}

source "$(dirname "$0")/../ui/x_session.sh"
source "$(dirname "$0")/syscall_trace.sh"
prepare_program_folder "$build/src/movira"
start_x_session

# start BINARY: runs it and waits until it shows a window; sets pid.
start() {
  "$1" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  wait_for_window "$pid" "$1" --onlyvisible
}

start "$app/movira"; program_pid=$pid
start "$build/bench/ui/tray_floor"; anchor_pid=$pid
trace_together program "$program_pid" anchor "$anchor_pid"

program_rate=$(calls_per_second program)
anchor_rate=$(calls_per_second anchor)
echo "| System calls per idle second, no link (strace -f -c, $seconds s) | $program_rate | the minimal Qt tray program | $anchor_rate | $(ratio "$program_rate" "$anchor_rate") | ≤ 2 a second |"
