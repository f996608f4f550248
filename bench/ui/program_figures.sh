#!/usr/bin/env bash
# The whole program beside its floors, measured in the same run under a private X server with
# a tray host: tray_floor (a minimal Qt tray program) without text, and with one Cyrillic label
# (`--label`). Prints a Markdown table with the ratios and the goals.
#
#   program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS [COPIES]]]
#
# IDLE_SECONDS defaults to 600; a shorter period serves a run by hand. STARTUP_RUNS, 9.
# COPIES (5) of the configured program, of the linked test build and of the floor without
# text run through the idle period together; their memory and CPU figures are the medians.
# One process's CPU over an idle period was seen to move by a quarter from run to run, the
# floor's as much as the program's.
#
# PINNED=1 in the environment starts each measured process on a CPU of its own (taskset), the
# first from CPU 1 on, so that no two share a core and their wake-ups do not meet; with 15 CPUs
# that leaves room for three copies. The shared figures carry the machine's noise; the goals of
# the idle and link-up CPU hold pinned.
set -euo pipefail

build=${1:?usage: program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS [COPIES]]]}
idle_seconds=${2:-600}
startup_runs=${3:-9}
copies=${4:-5}
settle_seconds=5
here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/../../tests/fixtures/e2e

for binary in "$build/src/movira" "$build/tests/e2e/movira_e2e" "$build/bench/ui/tray_floor"; do
  [ -x "$binary" ] || { echo "no $binary: build movira, movira_e2e and tray_floor" >&2; exit 1; }
done

source "$here/x_session.sh"
prepare_program_folder "$build/src/movira"
program=$app/movira
floor=$build/bench/ui/tray_floor
# Copies of the same program in folders whose tariffs.ini gives a billed number: configured
# starts, without the first-start notification. Copies of the test build on the fake dial-up
# tree, whose one link dials a billed number: one link up, a minute charged and written every
# 60 s. Each copy has its own folder and runtime folder, so none is a second instance. The
# copies are hard links of one file, as the floor's copies all run one file: five separate
# files would keep five copies of the code in memory and in the caches, and the floor one.
cp "$build/tests/e2e/movira_e2e" "$scratch/movira_e2e"
for copy in $(seq "$copies"); do
  for kind in configured linked stepped; do
    mkdir -p "$scratch/$kind$copy" "$runtime_scratch/$kind$copy"
    chmod 700 "$runtime_scratch/$kind$copy"
    cp "$fixtures/tariffs.ini" "$scratch/$kind$copy/"
  done
  # The same link charged per second: a step a second, saved every 10 s.
  printf '[per_call]\r\nfirst_step=1\r\nstep=1\r\n' >>"$scratch/stepped$copy/tariffs.ini"
  ln "$program" "$scratch/configured$copy/movira"
  ln "$scratch/movira_e2e" "$scratch/linked$copy/movira_e2e"
  ln "$scratch/movira_e2e" "$scratch/stepped$copy/movira_e2e"
done
start_x_session

now_ns() { date +%s%N; }

# The prefix that puts the next process on a CPU of its own, when pinned.
pin=()
next_cpu=1
pin_next() {
  [ "${PINNED:-0}" = 1 ] || return 0
  pin=(taskset -c "$next_cpu")
  next_cpu=$((next_cpu + 1))
}

# The main window: a mapped top-level window of the process. The icon docked in the tray is
# mapped too, earlier, but inside the tray's window.
window_shown() { xdotool search --onlyvisible --maxdepth 1 --pid "$1" >/dev/null 2>&1; }
# The icon: a mapped window of the process below the top level (a notification is a top-level
# window of its own).
icon_shown() {
  local visible top
  visible=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null) || return 1
  top=$(xdotool search --onlyvisible --maxdepth 1 --pid "$1" 2>/dev/null) || return 0
  [ "$(wc -l <<<"$visible")" -gt "$(wc -l <<<"$top")" ]
}

# start window|icon COMMAND...: runs it and waits until its main window, or for a hidden start
# its icon, is mapped; sets pid and startup_ms.
start() {
  local shown=${1}_shown begin deadline
  shift
  begin=$(now_ns)
  deadline=$((begin + 20000000000))
  "${pin[@]}" "$@" >/dev/null 2>&1 &
  pid=$!
  started+=("$pid")
  until "$shown" "$pid"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$(now_ns)" -gt "$deadline" ]; then
      echo "$* showed no ${shown%_shown}" >&2
      exit 1
    fi
  done
  startup_ms=$(awk -v n=$(($(now_ns) - begin)) 'BEGIN { printf "%.1f", n / 1e6 }')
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

# start_pinned window|icon COMMAND...: start, on a CPU of its own when pinned.
start_pinned() {
  pin_next
  start "$@"
  pin=()
}

# startup_once window|icon COMMAND...: one start's time.
startup_once() { start "$@"; stop "$pid"; echo "$startup_ms"; }

# Each pair takes turns, so a busier moment of the machine hits both.
shown=() shown_floor=() hidden=() hidden_floor=()
for _ in $(seq "$startup_runs"); do
  shown+=("$(startup_once window "$program")")
  shown_floor+=("$(startup_once window "$floor" --label)")
  hidden+=("$(startup_once icon "$program" /minsize)")
  hidden_floor+=("$(startup_once icon "$floor" /minsize)")
done
median_of() { printf '%s\n' "$@" | median; }

# Memory and idle CPU: all run side by side through the same idle period; beside them for
# the memory alone, the floor with its label on screen. The configured starts are the idle
# that matters: the first start's notification stays up about ten seconds and its pictures
# are scaled by Qt's worker threads, which end half a minute later.
start_pinned icon "$program" /minsize; program_pid=$pid
configured_pids=() floor_pids=() linked_pids=() stepped_pids=()
for copy in $(seq "$copies"); do
  start_pinned icon "$floor" /minsize; floor_pids+=("$pid")
  XDG_RUNTIME_DIR=$runtime_scratch/linked$copy MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup \
    start_pinned icon "$scratch/linked$copy/movira_e2e" /minsize
  linked_pids+=("$pid")
  XDG_RUNTIME_DIR=$runtime_scratch/stepped$copy MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup \
    start_pinned icon "$scratch/stepped$copy/movira_e2e" /minsize
  stepped_pids+=("$pid")
  XDG_RUNTIME_DIR=$runtime_scratch/configured$copy start_pinned icon "$scratch/configured$copy/movira" /minsize
  configured_pids+=("$pid")
done
start window "$floor" --label; label_floor_pid=$pid
sleep "$settle_seconds"

# each_of FIGURE PID...: one figure of each process, a line each.
each_of() {
  local figure=$1 each
  shift
  for each in "$@"; do "$figure" "$each"; done
}
# median_over FIGURE PID...: the median of one figure of each process.
median_over() { each_of "$@" | median; }
# spread_over FIGURE PID...: the lowest and the highest, for the record of how far they part.
spread_over() { each_of "$@" | sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { print low, high }'; }
program_rss=$(resident_kib "$program_pid")
floor_rss=$(median_over resident_kib "${floor_pids[@]}")
linked_rss=$(median_over resident_kib "${linked_pids[@]}")
configured_rss=$(median_over resident_kib "${configured_pids[@]}")
label_floor_rss=$(resident_kib "$label_floor_pid")
stop "$label_floor_pid"

idle_pids=("$program_pid" "${configured_pids[@]}" "${floor_pids[@]}" "${linked_pids[@]}"
  "${stepped_pids[@]}")
# write_calls PID: the write system calls the process has made.
write_calls() { awk '/^syscw:/ { print $2 }' "/proc/$1/io"; }
declare -A cpu0 writes0
for each in "${idle_pids[@]}"; do
  cpu0[$each]=$(cpu_ns "$each")
  writes0[$each]=$(write_calls "$each")
done
sleep "$idle_seconds"
declare -A cpu_spent writes_made
for each in "${idle_pids[@]}"; do
  cpu_spent[$each]=$(($(cpu_ns "$each") - cpu0[$each]))
  writes_made[$each]=$(($(write_calls "$each") - writes0[$each]))
done
spent() { echo "${cpu_spent[$1]}"; }
# writes_per_minute PID: its write calls over the idle period, a minute's share.
writes_per_minute() { awk -v n="${writes_made[$1]}" -v s="$idle_seconds" 'BEGIN { printf "%.0f\n", n * 60 / s }'; }
program_cpu=$(spent "$program_pid")
configured_cpu=$(median_over spent "${configured_pids[@]}")
floor_cpu=$(median_over spent "${floor_pids[@]}")
linked_cpu=$(median_over spent "${linked_pids[@]}")
read -r configured_low configured_high <<<"$(spread_over spent "${configured_pids[@]}")"
read -r floor_low floor_high <<<"$(spread_over spent "${floor_pids[@]}")"
read -r linked_low linked_high <<<"$(spread_over spent "${linked_pids[@]}")"
stepped_cpu=$(median_over spent "${stepped_pids[@]}")
read -r stepped_low stepped_high <<<"$(spread_over spent "${stepped_pids[@]}")"
linked_writes=$(median_over writes_per_minute "${linked_pids[@]}")
stepped_writes=$(median_over writes_per_minute "${stepped_pids[@]}")
charged=$(awk -F= '/^summa_2=/ { sub(/\r$/, "", $2); print $2 }' "$scratch/linked1/config.ini" 2>/dev/null || echo 0)
for each in "${idle_pids[@]}"; do stop "$each"; done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
ms() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }'; }

if [ "${PINNED:-0}" = 1 ]; then echo "Each measured process on a CPU of its own."; else echo "The CPUs shared."; fi
echo
echo "| Figure | Movira | Floor | Floor's figure | Ratio | Goal |"
echo "|---|---|---|---|---|---|"
a=$(median_of "${shown[@]}") b=$(median_of "${shown_floor[@]}")
echo "| Start to the first mapped window (median of $startup_runs) | $a ms | with a label | $b ms | $(ratio "$a" "$b") | ≤ 1.10 |"
a=$(median_of "${hidden[@]}") b=$(median_of "${hidden_floor[@]}")
echo "| Hidden start (\"/minsize\") to the tray icon (median of $startup_runs) | $a ms | without text | $b ms | $(ratio "$a" "$b") | ≤ 1.10 |"
echo "| Resident memory of a hidden start, a billed number given, ${settle_seconds} s after it (median of $copies) | ${configured_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$configured_rss" "$floor_rss") | ≤ 1.10 |"
echo "| The same, the first start (no billed number: the notification \"Мовира ничего не считает\" shows text) | ${program_rss} KiB | with a label, shown | ${label_floor_rss} KiB | $(ratio "$program_rss" "$label_floor_rss") | ≤ 1.10 |"
echo "| The same first start, against the floor without text | ${program_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$program_rss" "$floor_rss") | |"
echo "| The same, the test build on one link up (a billed number given) | ${linked_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$linked_rss" "$floor_rss") | none set |"
echo "| CPU time over ${idle_seconds} s idle, no link, a billed number given (median of $copies; $(ms "$configured_low")–$(ms "$configured_high") ms, the floor's $(ms "$floor_low")–$(ms "$floor_high") ms) | $(ms "$configured_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$configured_cpu" "$floor_cpu") | ≤ 1.05 |"
echo "| The same, the first start (its notification shown at the start) | $(ms "$program_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$program_cpu" "$floor_cpu") | none set |"
echo "| CPU time over ${idle_seconds} s, one link up (day's amount ${charged:-0}; median of $copies, $(ms "$linked_low")–$(ms "$linked_high") ms) | $(ms "$linked_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$linked_cpu" "$floor_cpu") | ≤ 1.50 |"
echo "| The same link charged per second, 1/1 (median of $copies, $(ms "$stepped_low")–$(ms "$stepped_high") ms) | $(ms "$stepped_cpu") ms | charged per minute, 60/60 | $(ms "$linked_cpu") ms | $(ratio "$stepped_cpu" "$linked_cpu") | ≤ 1.50 |"
echo "| Its write calls a minute (median of $copies) | ${stepped_writes} | charged per minute, 60/60 | ${linked_writes} | $(ratio "$stepped_writes" "$linked_writes") | none set |"
