# A private X server with a tray host, for measuring and photographing the real windows.
# Sourced; the caller keeps the pids in its `started` array and ends them on exit.

# start_x_session SCRATCH_DIR [WINDOW_MANAGER]: sets DISPLAY, starts Xvfb, the window manager
# if one is named, and trayer as the notification area.
start_x_session() {
  local scratch=$1 window_manager=${2:-}
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
  started+=($!)
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  [ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$scratch/display")"
  if [ -n "$window_manager" ]; then
    "$window_manager" >/dev/null 2>&1 &
    started+=($!)
    sleep 1
  fi
  trayer --edge top --align right --widthtype request --expand true >/dev/null 2>&1 &
  started+=($!)
  for _ in $(seq 100); do xdotool search --class trayer >/dev/null 2>&1 && return 0; sleep 0.05; done
  echo "trayer did not start" >&2
  return 1
}
