# Sourced by the launchers of the accessibility tests: the private session bus they run on
# (the accessibility bus is started on it, and nothing on it owns the notification or the
# tray services), the program started talking to that bus, and its driver run.

# on_private_bus LAUNCHER ARGS...: runs the launcher again on a session bus of its own, unless
# it already runs on one.
on_private_bus() {
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${MOVIRA_PRIVATE_BUS:-}" ]; then
    exec env MOVIRA_PRIVATE_BUS=1 dbus-run-session -- bash "$@"
  fi
}

# start_accessible [NAME=VALUE...]: the program in $app, with those in its environment, its
# output in $scratch/program.log; sets program. Qt talks to the accessibility bus only when
# asked to, or when a screen reader runs.
start_accessible() {
  env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 LC_ALL=C.UTF-8 "$@" "$app/movira" \
    >"$scratch/program.log" 2>&1 &
  started+=($!)
  program=$!
}

# drive DRIVER ARGS...: the Python driver; when it fails, the program's output follows its own.
drive() {
  /usr/bin/python3 "$@" || { cat "$scratch/program.log" >&2; exit 1; }
}
