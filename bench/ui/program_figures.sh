#!/usr/bin/env bash
# The whole program beside its floors, measured in the same run under a private X server with
# a tray host: tray_floor (a minimal Qt tray program) without text, and with one Cyrillic label
# (`--label`). Prints a Markdown table with the ratios and the goals.
#
#   program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS]]
#
# IDLE_SECONDS defaults to 600; a shorter period serves a run by hand. STARTUP_RUNS, 9.
set -euo pipefail

build=${1:?usage: program_figures.sh BUILD_FOLDER [IDLE_SECONDS [STARTUP_RUNS]]}
idle_seconds=${2:-600}
startup_runs=${3:-9}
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
# The same program in a folder whose tariffs.ini gives a billed number: a configured start,
# without the first-start notification.
configured=$scratch/configured
mkdir -p "$configured" "$runtime_scratch/configured"
chmod 700 "$runtime_scratch/configured"
cp "$program" "$fixtures/tariffs.ini" "$configured/"
# The test build on the fake dial-up tree, whose one link dials a billed number: one link up,
# a minute charged and written every 60 s.
linked=$scratch/linked
mkdir -p "$linked" "$runtime_scratch/linked"
chmod 700 "$runtime_scratch/linked"
cp "$build/tests/e2e/movira_e2e" "$linked/"
cp "$fixtures/tariffs.ini" "$linked/"
start_x_session

now_ns() { date +%s%N; }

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
  "$@" >/dev/null 2>&1 &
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

# Memory and idle CPU: the four run side by side through the same idle period; beside them
# for the memory alone, the floor with its label on screen. The configured start is the idle
# that matters: the first start's notification stays up about ten seconds and its pictures
# are scaled by Qt's worker threads, which end half a minute later.
start icon "$program" /minsize; program_pid=$pid
start icon "$floor" /minsize; floor_pid=$pid
XDG_RUNTIME_DIR=$runtime_scratch/linked MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup \
  start icon "$linked/movira_e2e" /minsize
linked_pid=$pid
XDG_RUNTIME_DIR=$runtime_scratch/configured start icon "$configured/movira" /minsize
configured_pid=$pid
start window "$floor" --label; label_floor_pid=$pid
sleep "$settle_seconds"
program_rss=$(resident_kib "$program_pid")
floor_rss=$(resident_kib "$floor_pid")
linked_rss=$(resident_kib "$linked_pid")
configured_rss=$(resident_kib "$configured_pid")
label_floor_rss=$(resident_kib "$label_floor_pid")
stop "$label_floor_pid"
program_cpu0=$(cpu_ns "$program_pid")
configured_cpu0=$(cpu_ns "$configured_pid")
floor_cpu0=$(cpu_ns "$floor_pid")
linked_cpu0=$(cpu_ns "$linked_pid")
sleep "$idle_seconds"
program_cpu=$(($(cpu_ns "$program_pid") - program_cpu0))
configured_cpu=$(($(cpu_ns "$configured_pid") - configured_cpu0))
floor_cpu=$(($(cpu_ns "$floor_pid") - floor_cpu0))
linked_cpu=$(($(cpu_ns "$linked_pid") - linked_cpu0))
charged=$(awk -F= '/^summa_2=/ { sub(/\r$/, "", $2); print $2 }' "$linked/config.ini" 2>/dev/null || echo 0)
for each in "$program_pid" "$configured_pid" "$floor_pid" "$linked_pid"; do stop "$each"; done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
ms() { awk -v n="$1" 'BEGIN { printf "%.1f", n / 1e6 }'; }

echo "| Figure | Movira | Floor | Floor's figure | Ratio | Goal |"
echo "|---|---|---|---|---|---|"
a=$(median_of "${shown[@]}") b=$(median_of "${shown_floor[@]}")
echo "| Start to the first mapped window (median of $startup_runs) | $a ms | with a label | $b ms | $(ratio "$a" "$b") | ≤ 1.10 |"
a=$(median_of "${hidden[@]}") b=$(median_of "${hidden_floor[@]}")
echo "| Hidden start (\"/minsize\") to the tray icon (median of $startup_runs) | $a ms | without text | $b ms | $(ratio "$a" "$b") | ≤ 1.10 |"
echo "| Resident memory of a hidden start, a billed number given, ${settle_seconds} s after it | ${configured_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$configured_rss" "$floor_rss") | ≤ 1.10 |"
echo "| The same, the first start (no billed number: the notification \"Мовира ничего не считает\" shows text) | ${program_rss} KiB | with a label, shown | ${label_floor_rss} KiB | $(ratio "$program_rss" "$label_floor_rss") | ≤ 1.10 |"
echo "| The same first start, against the floor without text | ${program_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$program_rss" "$floor_rss") | |"
echo "| The same, the test build on one link up (a billed number given) | ${linked_rss} KiB | without text | ${floor_rss} KiB | $(ratio "$linked_rss" "$floor_rss") | none set |"
echo "| CPU time over ${idle_seconds} s idle, no link, a billed number given | $(ms "$configured_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$configured_cpu" "$floor_cpu") | ≤ 1.05 |"
echo "| The same, the first start (its notification shown at the start) | $(ms "$program_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$program_cpu" "$floor_cpu") | none set |"
echo "| CPU time over ${idle_seconds} s, one link up (day's amount ${charged:-0}) | $(ms "$linked_cpu") ms | without text | $(ms "$floor_cpu") ms | $(ratio "$linked_cpu" "$floor_cpu") | ≤ 1.50 |"
