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
settle_seconds=40  # past the start and the thread pool's 30-second expiry
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../../tests/fixtures/e2e

source "$here/../ui/x_session.sh"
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
  for _ in $(seq 400); do
    xdotool search --pid "$pid" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$1 showed no window" >&2
  exit 1
}

total_calls() {
  awk '$NF == "total" { print ($(NF - 1) ~ /^[0-9]+$/ && NF == 6) ? $(NF - 2) : $(NF - 1) }' "$1"
}

start "$scratch/volume/movira_e2e" "$runtime_scratch/volume"; volume_pid=$pid
start "$scratch/time/movira_e2e" "$runtime_scratch/time"; time_pid=$pid
start "$build/bench/ui/tray_floor"; floor_pid=$pid
sleep "$settle_seconds"
traces=()
for name in volume time floor; do
  pid_var=${name}_pid
  timeout -s INT "$seconds" strace -f -c -o "$scratch/$name.strace" -p "${!pid_var}" 2>/dev/null &
  traces+=($!)
done
wait "${traces[@]}" || true
[ -n "${KEEP_TRACES:-}" ] && cp "$scratch"/*.strace "$KEEP_TRACES"/

rate() { awk -v n="$(total_calls "$scratch/$1.strace")" -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
volume_rate=$(rate volume)
time_rate=$(rate time)
floor_rate=$(rate floor)
echo "| System calls per second, one link up billed by volume (strace -f -c, $seconds s) | $volume_rate | the minimal Qt tray program | $floor_rate | $(ratio "$volume_rate" "$floor_rate") | none set |"
echo "| The same | $volume_rate | the same link billed by time only | $time_rate | $(ratio "$volume_rate" "$time_rate") | ≤ 3 |"
