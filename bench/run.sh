#!/usr/bin/env bash
# The performance record: builds every benchmark, runs them all in one go and writes
# bench/README.md, each figure beside its anchor measured in the same run, with the ratio.
#
#   bench/run.sh [BUILD]     (default: build; BENCH_IDLE_SECONDS sets the idle period, 600)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build}"
idle_seconds="${BENCH_IDLE_SECONDS:-600}"
record="$here/README.md"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --build "$build" --target movira movira_e2e tray_floor \
  storage_bench core_bench report_bench dialup_bench networkmanager_bench archive_bench hostile_start_bench \
  program_bench provider_database_bench

export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"

# run NAME BINARY [ARGS]: Google Benchmark JSON into $work/NAME.json, medians of 5 runs.
run() {
  local name="$1" binary="$2"
  shift 2
  echo "running $name" >&2
  "$binary" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_out="$work/$name.json" --benchmark_out_format=json "$@" >/dev/null
}

# micros NAME BENCHMARK: the median wall time of one benchmark, in microseconds.
micros() {
  awk -v wanted="$2_median" '
    /"name":/      { name = $0; sub(/^[^:]*: "/, "", name); sub(/",?$/, "", name) }
    /"real_time":/ { time = $0; sub(/^[^:]*: /, "", time); sub(/,$/, "", time) }
    /"time_unit":/ {
      unit = $0; sub(/^[^:]*: "/, "", unit); sub(/",?$/, "", unit)
      if (name == wanted) {
        scale = unit == "ns" ? 0.001 : unit == "us" ? 1 : unit == "ms" ? 1000 : 1000000
        printf "%.1f", time * scale; found = 1; exit
      }
    }
    END { if (!found) print "n/a" }' "$work/$1.json"
}

# counter NAME BENCHMARK COUNTER: the median of one benchmark's user counter, as a whole number.
counter() {
  awk -v wanted="$2_median" -v key="\"$3\":" '
    /"name":/ { name = $0; sub(/^[^:]*: "/, "", name); sub(/",?$/, "", name) }
    index($0, key) && name == wanted { value = $0; sub(/^[^:]*: /, "", value); sub(/,$/, "", value)
                                       printf "%.0f", value; found = 1; exit }
    END { if (!found) print "n/a" }' "$work/$1.json"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b + 0 <= 0 || a == "n/a") print "n/a"; else if (a / b < 0.1) printf "%.3f", a / b; else printf "%.2f", a / b }'; }
shown() { awk -v t="$1" 'BEGIN { if (t == "n/a") print t; else if (t >= 1000) printf "%.2f ms", t / 1000; else printf "%.1f µs", t }'; }

# row FIGURE OURS ANCHOR_NAME ANCHOR GOAL: one line of a figure against its anchor.
row() { echo "| $1 | $(shown "$2") | $3 | $(shown "$4") | $(ratio "$2" "$4") | $5 |"; }

run storage "$build/bench/storage/storage_bench"
run core "$build/bench/core/core_bench" --benchmark_filter=Tariffs
run steps "$build/bench/core/core_bench" --benchmark_filter=MinuteOfOneLinkUp
run report "$build/bench/core/report_bench"
# Interleaved: the crowded and the empty tree are compared to within a tenth.
run dialup "$build/bench/dialup/dialup_bench" --benchmark_enable_random_interleaving=true
run networkmanager "$build/bench/networkmanager/networkmanager_bench"
run program "$build/bench/program/program_bench"
run archive "$build/bench/archive/archive_bench"
run providers "$build/bench/modemmanager/provider_database_bench"
# Each start is a process of its own and is not repeated within one measurement. Interleaved:
# every start waits on the disk for its first charge, and the disk's pace drifts.
run hostile "$build/bench/robustness/hostile_start_bench" --benchmark_enable_random_interleaving=true
echo "tracing the system calls of the program and the minimal Qt program" >&2
syscall_row="$(bash "$here/dialup/idle_syscalls.sh" "$build" "${BENCH_SYSCALL_SECONDS:-60}")"
link_syscall_rows="$(bash "$here/dialup/link_syscalls.sh" "$build" "${BENCH_SYSCALL_SECONDS:-60}")"
echo "running the program and its floors, minimal Qt tray programs ($idle_seconds s idle)" >&2
program_table="$(bash "$here/ui/program_figures.sh" "$build" "$idle_seconds")"
# Again with each process on a CPU of its own, three copies of each, so that all fit: the
# figures the CPU goals hold on, free of the wake-ups of neighbours on a shared core.
echo "the same, each process pinned to a CPU of its own" >&2
pinned_table="$(PINNED=1 bash "$here/ui/program_figures.sh" "$build" "$idle_seconds" 3 3)"

{
  echo "# Performance record"
  echo
  echo "Made by \`make bench\` (bench/run.sh) on $(date -u +%Y-%m-%d), $(nproc) cores, $(uname -sr)."
  echo "Every figure is measured beside its anchor in the same run; times are medians of five"
  echo "repetitions of Google Benchmark (wall time). Lower ratios are better."
  echo
  echo "## The whole program against minimal Qt tray programs"
  echo
  echo "Floors: a tray icon, a 305×225 window and an empty 1-second timer, without text, and with"
  echo "one Cyrillic label (the fair floor for a program that shows text). Under Xvfb with trayer"
  echo "as the tray; the idle figures run side by side through the same period, five copies of"
  echo "each but the first start, their medians given; the program's copies are hard links of one"
  echo "file in folders of their own, so they share their code in memory as the floor's copies do."
  echo "\"A billed number given\" is a configured program; without one, the first start shows a"
  echo "notification."
  echo
  echo "$program_table"
  echo
  echo "Pinned (three copies of each):"
  echo
  echo "$pinned_table"
  echo
  echo "## Files and the dial-up service against the bare work they need"
  echo
  echo "| Figure | Movira | Anchor | Anchor's time | Ratio | Goal |"
  echo "|---|---|---|---|---|---|"
  row "One charged minute's writes (archive key, then the counters)" "$(micros storage ChargedMinute)" \
    "bare reads, writes, flushes and renames" "$(micros storage ChargedMinuteFloor)" "≤ 3"
  row "The same" "$(micros storage ChargedMinute)" \
    "QSettings, a fresh object per file" "$(micros storage ChargedMinuteQSettings)" "≤ 1"
  row "One month of a 20-year archive (its last month)" "$(micros storage MonthRead/0)" \
    "31 bare whole-file reads" "$(micros storage MonthReadFloor)" "≤ 3"
  row "The same, a month half-way through the file" "$(micros storage MonthRead/1)" \
    "31 bare whole-file reads" "$(micros storage MonthReadFloor)" "≤ 3"
  row "One month of a 20-year archive (its last month)" "$(micros storage MonthRead/0)" \
    "QSettings, a fresh object per access" "$(micros storage MonthReadQSettings/0)" "≤ 1"
  row "The same, a month half-way through the file" "$(micros storage MonthRead/1)" \
    "QSettings, a fresh object per access" "$(micros storage MonthReadQSettings/1)" "≤ 1"
  row "One watch tick on the Linux service scanning (no notices), no link up" "$(micros dialup BM_Tick/no_link)" \
    "its bare file reads" "$(micros dialup BM_Floor/no_link)" "≤ 3"
  row "The same, two links up" "$(micros dialup BM_Tick/two_links)" \
    "its bare reads and stats" "$(micros dialup BM_Floor/two_links)" "≤ 3"
  row "One watch tick, an options file naming itself five times" "$(micros dialup BM_HostileOptions)" \
    "the same link with clean options" "$(micros dialup BM_Tick/one_link)" "≤ 1.5"
  row "One watch tick, a NetworkManager link beside two pppd links" \
    "$(micros networkmanager BM_TickWithNetworkManager)" \
    "the tick over the pppd links alone" "$(micros networkmanager BM_TickPppdAlone)" "≤ 1.2"
  row "One watch tick, one link up, 2,000 other processes and 500 other files in /run" \
    "$(micros dialup BM_Crowd/notices_crowded)" "the same without them" "$(micros dialup BM_Crowd/notices_empty)" "≤ 1.1"
  row "The same, scanning on every tick (no inotify or netlink)" "$(micros dialup BM_Crowd/every_listing_crowded)" \
    "the same without them" "$(micros dialup BM_Crowd/every_listing_empty)" "none set"
  row "One watch tick, one link up, on kernel notices" "$(micros dialup BM_Crowd/notices_empty)" \
    "scanning on every tick" "$(micros dialup BM_Crowd/every_listing_empty)" "≤ 1"
  echo "$syscall_row"
  row "One watch tick, one link up billed by volume (its counters read, no traffic)" \
    "$(micros program BM_TickOneLinkUp/kind:1)" "the same link billed by time only" \
    "$(micros program BM_TickOneLinkUp/kind:0)" "≤ 1.2"
  row "The same, 1 KiB a second (steps of 100 KiB charged and saved)" \
    "$(micros program BM_TickOneLinkUp/kind:2)" "the same link billed by time only" \
    "$(micros program BM_TickOneLinkUp/kind:0)" "none set"
  echo "$link_syscall_rows"
  row "\`show_days\`, the last month of a 20-year archive and its 20 years of \`[volume]\`" \
    "$(micros archive BM_ShowDaysLastMonth)" \
    "reading its figures (\`BM_ReadMonthFigures\`, same run)" "$(micros archive BM_ReadMonthFigures)" "none set"
  row "\`show_days\`, the first month of the same archive" "$(micros archive BM_ShowDaysFirstMonth)" \
    "reading its figures (\`BM_ReadMonthFigures\`, same run)" "$(micros archive BM_ReadMonthFigures)" "none set"
  row "The archive's chart, a month of that archive drawn, money with its limit's lines (\`BM_DrawMonth/figure:0\`)" \
    "$(micros archive BM_DrawMonth/figure:0)" \
    "reading its figures: the year's and the period's days of both sections in one parse, the call log, both bills (\`BM_ReadMonthFigures\`)" \
    "$(micros archive BM_ReadMonthFigures)" "≤ 2"
  row "The same, megabytes with the traffic limit's lines (\`BM_DrawMonth/figure:2\`)" \
    "$(micros archive BM_DrawMonth/figure:2)" "the same" "$(micros archive BM_ReadMonthFigures)" "≤ 2"
  # The bench parses every piece of the file in turn: a piece's time is one item's.
  piece_us="$(awk -v per_second="$(counter providers BM_OnePiece items_per_second)" \
    'BEGIN { if (per_second + 0 > 0) printf "%.1f", 1e6 / per_second; else print "n/a" }')"
  row "One 32 KiB piece of the providers' database parsed (a turn of the event loop)" \
    "$piece_us" "the whole database parsed at once" \
    "$(micros providers BM_WholeFileAtOnce)" "none set"
  row "\`load_tariffs\`, a 10 MiB line before the tariffs" "$(micros core BM_LoadTariffs/long_line:1)" \
    "a bare read of the file" "$(micros core BM_LoadTariffsFloor/long_line:1)" "≤ 1.5"
  row "A minute of one link up charged per second (its watch ticks, charges and saves)" \
    "$(micros steps BM_MinuteOfOneLinkUp/step:1/real_time)" "the same per minute" \
    "$(micros steps BM_MinuteOfOneLinkUp/step:60/real_time)" "none set"
  steps_second="$(counter steps BM_MinuteOfOneLinkUp/step:1/real_time writes_per_minute)"
  steps_minute="$(counter steps BM_MinuteOfOneLinkUp/step:60/real_time writes_per_minute)"
  echo "| Its file replacements a minute | $steps_second | the same per minute | $steps_minute | $(ratio "$steps_second" "$steps_minute") | ≤ 6 |"
  row "\`movira --report --calls\` of one month, a 1,000,000-line log (19 years of a call every 10 minutes)" \
    "$(micros report BM_ReportCalls/lines:1000000/iterations:5/manual_time)" \
    "\`awk\` summing the amounts of the same log" "$(micros report BM_AwkSum/lines:1000000/iterations:5/manual_time)" "≤ 1.5"
  report_small="$(counter report BM_ReportCalls/lines:10000/iterations:5/manual_time peak_kib)"
  report_large="$(counter report BM_ReportCalls/lines:1000000/iterations:5/manual_time peak_kib)"
  echo "| Its peak resident memory, the 1,000,000-line log | $report_large KiB | the same month of a 10,000-line log | $report_small KiB | $(ratio "$report_large" "$report_small") | ≤ 1.02 |"
  echo
  echo "NetworkManager is asked only when it signals a change: no call at all while nothing"
  echo "changes. One round of questions (one gsm link up, 4 calls, python3-dbusmock's daemon)"
  echo "takes $(shown "$(micros networkmanager BM_QuestionRound/iterations:50/process_time/real_time)") from the signal to the new list;"
  echo "asking once a second instead would cost that every second."
  echo
  echo "## The start on broken files against the start on clean ones"
  echo
  echo "From the start of the test build of the program (offscreen, clock 1000 times fast) to"
  echo "its first charged minute on disk, median of five measurements of ten starts each, the"
  echo "cases taking turns."
  echo
  echo "| Broken file | Start to first charge | Anchor | Clean start | Ratio | Goal |"
  echo "|---|---|---|---|---|---|"
  clean="$(micros hostile StartToFirstCharge/Clean/iterations:10/manual_time)"
  for name in $(awk '/"run_name":/ { n = $0; sub(/^[^:]*: "StartToFirstCharge\//, "", n); sub(/\/.*/, "", n); print n }' \
                  "$work/hostile.json" | sort -u | grep -v '^Clean$'); do
    row "$name" "$(micros hostile "StartToFirstCharge/$name/iterations:10/manual_time")" \
      "clean files" "$clean" "as fast"
  done
} >"$record"
echo "wrote $record" >&2
