#!/usr/bin/env bash
# The program's startup to its first shown window, its resident memory and its CPU time
# while idle, beside a minimal Qt Widgets program with a tray icon and a 1-second timer
# (tray_timer_anchor), both measured in the same run under a private X server with a tray
# host. Prints a Markdown table with the ratios.
#
#   program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS]]
#
# IDLE_SECONDS defaults to 30; the long form is 600 (ten minutes). STARTUP_RUNS defaults to 5.
set -euo pipefail

build=${1:?usage: program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS]]}
idle_seconds=${2:-30}
startup_runs=${3:-5}
settle_seconds=5

program=$build/src/movira
anchor=$build/bench/ui/tray_timer_anchor
for binary in "$program" "$anchor"; do
  [ -x "$binary" ] || { echo "no $binary: build the movira and tray_timer_anchor targets" >&2; exit 1; }
done

source "$(dirname "$0")/x_session.sh"
prepare_program_folder "$program"
program=$app/movira
start_x_session

now_ns() { date +%s%N; }

# start BINARY: runs it, waits until one of its windows is shown; sets pid and startup_ms.
start() {
  local begin deadline
  begin=$(now_ns)
  deadline=$((begin + 20000000000))
  "$1" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$(now_ns)" -gt "$deadline" ]; then
      echo "$1 showed no window" >&2
      exit 1
    fi
  done
  startup_ms=$((($(now_ns) - begin) / 1000000))
}

stop() { kill -TERM "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

# CPU time of every thread of the process so far, in nanoseconds.
cpu_ns() {
  local total=0 task run _
  for task in /proc/"$1"/task/*; do
    if read -r run _ <"$task/schedstat" 2>/dev/null; then total=$((total + run)); fi
  done
  if [ "$total" -eq 0 ]; then  # no schedstat: user + system clock ticks
    local tick
    tick=$(getconf CLK_TCK)
    total=$(awk -v t="$tick" '{ sub(/^.*\) /, ""); print int(($12 + $13) * 1e9 / t) }' "/proc/$1/stat")
  fi
  echo "$total"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Startup: the two programs take turns, so a busier moment of the machine hits both.
program_runs=() anchor_runs=()
for _ in $(seq "$startup_runs"); do
  start "$program"; program_runs+=("$startup_ms"); stop "$pid"
  start "$anchor"; anchor_runs+=("$startup_ms"); stop "$pid"
done
program_startup=$(printf '%s\n' "${program_runs[@]}" | median)
anchor_startup=$(printf '%s\n' "${anchor_runs[@]}" | median)

# Memory and idle CPU: both run side by side through the same idle period.
start "$program"; program_pid=$pid
start "$anchor"; anchor_pid=$pid
sleep "$settle_seconds"
program_rss=$(resident_kib "$program_pid")
anchor_rss=$(resident_kib "$anchor_pid")
program_cpu0=$(cpu_ns "$program_pid")
anchor_cpu0=$(cpu_ns "$anchor_pid")
sleep "$idle_seconds"
program_cpu=$(($(cpu_ns "$program_pid") - program_cpu0))
anchor_cpu=$(($(cpu_ns "$anchor_pid") - anchor_cpu0))
stop "$program_pid"
stop "$anchor_pid"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
ms() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }'; }
per_hour() { awk -v n="$1" -v s="$idle_seconds" 'BEGIN { printf "%.0f", n / 1e6 * 3600 / s }'; }

echo "| Figure | Movira | Minimal Qt program | Ratio (goal ≤ 1.30) |"
echo "|---|---|---|---|"
echo "| Startup to the first shown window (median of $startup_runs) | ${program_startup} ms | ${anchor_startup} ms | $(ratio "$program_startup" "$anchor_startup") |"
echo "| Resident memory ${settle_seconds} s after start | ${program_rss} KiB | ${anchor_rss} KiB | $(ratio "$program_rss" "$anchor_rss") |"
echo "| CPU time over ${idle_seconds} s idle | $(ms "$program_cpu") ms | $(ms "$anchor_cpu") ms | $(ratio "$program_cpu" "$anchor_cpu") |"
echo "| CPU time per idle hour (from the above) | $(per_hour "$program_cpu") ms | $(per_hour "$anchor_cpu") ms | |"
