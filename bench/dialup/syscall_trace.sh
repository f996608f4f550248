# The system-call benchmarks' common part, sourced after ../ui/x_session.sh: a program's wait
# for its window, strace -f -c of several programs through the same period, and the rates.
# The sourcing script sets `seconds`, the period traced.

settle_seconds=40  # past the start and the thread pool's 30-second expiry

# wait_for_window PID NAME [XDOTOOL_OPTION...]: returns once the process shows a window;
# exits when it shows none in 20 s.
wait_for_window() {
  local pid=$1 name=$2
  shift 2
  for _ in $(seq 400); do
    xdotool search "$@" --pid "$pid" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "$name showed no window" >&2
  exit 1
}

# trace_together NAME PID [NAME PID...]: once the programs settled, traces each through the
# same `seconds` into $scratch/NAME.strace. KEEP_TRACES=FOLDER keeps strace's tables there.
trace_together() {
  local traces=()
  sleep "$settle_seconds"
  while (($# >= 2)); do
    timeout -s INT "$seconds" strace -f -c -o "$scratch/$1.strace" -p "$2" 2>/dev/null &
    traces+=($!)
    shift 2
  done
  wait "${traces[@]}" || true
  if [ -n "${KEEP_TRACES:-}" ]; then cp "$scratch"/*.strace "$KEEP_TRACES"/; fi
}

# calls_per_second NAME: the "calls" column of the total line of NAME's table, per second.
calls_per_second() {
  local calls
  calls=$(awk '$NF == "total" { print ($(NF - 1) ~ /^[0-9]+$/ && NF == 6) ? $(NF - 2) : $(NF - 1) }' \
    "$scratch/$1.strace")
  awk -v n="$calls" -v s="$seconds" 'BEGIN { printf "%.2f", n / s }'
}

# ratio A B: A / B with two decimals, "n/a" for a B of 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
