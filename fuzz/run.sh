#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a set time, all at once.
#   fuzz/run.sh [BUILD] [SECONDS]     (defaults: build-fuzz, 600)
# New inputs go to BUILD/corpus/<target>; the seeds in fuzz/corpus/<target> are only read.
# A crash leaves its input in BUILD/artifacts/ and makes the script fail.
# How fast the INI target checks inputs (8 KiB, each run once): fuzz/throughput.sh [BUILD].
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-600}"
targets=(ini_file_fuzz number_text_fuzz connection_watch_fuzz ppp_texts_fuzz calendar_text_fuzz csv_reader_fuzz)

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t"
  "$build/$t" "$build/corpus/$t" "$here/corpus/$t" \
    -max_total_time="$seconds" -timeout=20 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" >"$build/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  if wait "${pids[$i]}"; then verdict="no crash"; else verdict="FAILED"; failed=1; fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log")"
  echo "$t: ${runs:-?} executions in ${seconds} s, $verdict"
  [ "$verdict" = "FAILED" ] && tail -n 40 "$build/$t.log"
done
exit "$failed"
