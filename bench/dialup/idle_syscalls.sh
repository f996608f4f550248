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
settle_seconds=40  # past the start and the thread pool's 30-second expiry

source "$(dirname "$0")/../ui/x_session.sh"
prepare_program_folder "$build/src/movira"
start_x_session

# start BINARY: runs it and waits until it shows a window; sets pid.
start() {
  "$1" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  for _ in $(seq 400); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$1 showed no window" >&2
  exit 1
}

# The "calls" column of strace's total line.
total_calls() {
  awk '$NF == "total" { print ($(NF - 1) ~ /^[0-9]+$/ && NF == 6) ? $(NF - 2) : $(NF - 1) }' "$1"
}

start "$app/movira"; program_pid=$pid
start "$build/bench/ui/tray_floor"; anchor_pid=$pid
sleep "$settle_seconds"
timeout -s INT "$seconds" strace -f -c -o "$scratch/program.strace" -p "$program_pid" 2>/dev/null &
program_trace=$!
timeout -s INT "$seconds" strace -f -c -o "$scratch/anchor.strace" -p "$anchor_pid" 2>/dev/null &
anchor_trace=$!
wait "$program_trace" "$anchor_trace" || true

[ -n "${KEEP_TRACES:-}" ] && cp "$scratch"/*.strace "$KEEP_TRACES"/
per_second() { awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'; }
program_calls=$(total_calls "$scratch/program.strace")
anchor_calls=$(total_calls "$scratch/anchor.strace")
program_rate=$(per_second "$program_calls")
anchor_rate=$(per_second "$anchor_calls")
ratio=$(awk -v a="$program_rate" -v b="$anchor_rate" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }')
echo "| System calls per idle second, no link (strace -f -c, $seconds s) | $program_rate | the minimal Qt tray program | $anchor_rate | $ratio | ≤ 2 a second |"
