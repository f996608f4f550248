# A private X server with a tray host, for measuring and photographing the real windows.
# Sourced: it makes the scratch folder, and on exit ends every process in `started` and
# removes the folder.

scratch=$(mktemp -d)
# Runtime folders on tmpfs, as a login session's /run/user/<uid> is: there the lock's
# fdatasync costs nothing, as on a desktop.
runtime_scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
started=()
end_session() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch" "$runtime_scratch"
}
trap end_session EXIT

# prepare_program_folder PROGRAM: a copy of the program in $scratch/app, where it keeps its
# INI files, and a private runtime folder for its single-instance lock, away from any real
# session. Sets app.
prepare_program_folder() {
  app=$scratch/app
  mkdir -p "$app" "$runtime_scratch/runtime"
  chmod 700 "$runtime_scratch/runtime"
  cp "$1" "$app/movira"
  export XDG_RUNTIME_DIR=$runtime_scratch/runtime QT_QPA_PLATFORM=xcb
}

# start_x_server: starts Xvfb on a free display and sets DISPLAY. The number is drawn at
# random and taken through the server's lock file, which only one server gets; servers left
# to find a free number themselves (-displayfd alone) were seen to end up on one number when
# started at the same moment. -displayfd still says when the server is ready.
start_x_server() {
  local server number
  for _ in $(seq 20); do
    number=$((SRANDOM % 50000 + 1000))
    : >"$scratch/display"
    Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" \
      2>"$scratch/xvfb.log" &
    server=$!
    # Up to 30 s: a loaded machine can take seconds to start it.
    for _ in $(seq 600); do
      [ -s "$scratch/display" ] && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$scratch/display" ]; then
      started+=("$server")
      export DISPLAY=":$number"
      return 0
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
  echo "Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  return 1
}

# start_window_manager WINDOW_MANAGER: the window manager, given a second to take the screen.
start_window_manager() {
  "$1" >/dev/null 2>&1 &
  started+=($!)
  sleep 1
}

# start_x_session [WINDOW_MANAGER]: start_x_server, the window manager if one is named, and
# trayer as the notification area (its process: tray_pid).
start_x_session() {
  local window_manager=${1:-}
  start_x_server
  [ -z "$window_manager" ] || start_window_manager "$window_manager"
  trayer --edge top --align right --widthtype request --expand true >"$scratch/trayer.log" 2>&1 &
  tray_pid=$!
  started+=($tray_pid)
  for _ in $(seq 600); do
    xdotool search --class trayer >/dev/null 2>&1 && return 0
    kill -0 "$tray_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "trayer did not start; it said:" >&2
  cat "$scratch/trayer.log" >&2
  return 1
}
