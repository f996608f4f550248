# The real program's windows under a private X server, found and waited for with xdotool: for
# the tests that drive it with a real pointer. They set $program (its pid), $scratch (where
# its log is) and $test_name before they use these.

# failed REASON: says why, keeps the screen as it was and the program's log, and ends the test.
failed() {
  echo "FAILED: $1" >&2
  import -window root "$scratch/screen.png" 2>/dev/null &&
    echo "(screen as it was: kept in ${TMPDIR:-/tmp})" >&2 &&
    cp "$scratch/screen.png" "${TMPDIR:-/tmp}/$test_name.png"
  cat "$scratch/program.log" >&2
  exit 1
}

# window_of TEST: the first shown window of the program for which TEST "$WIDTH $HEIGHT NAME"
# holds, within 10 s.
window_of() {
  local window name
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
      eval "$(xdotool getwindowgeometry --shell "$window")"
      name=$(xdotool getwindowname "$window")
      if "$@" "$WIDTH" "$HEIGHT" "$name"; then echo "$window"; return 0; fi
    done
    sleep 0.1
  done
  return 1
}

# window_gone TITLE: no shown window of the program has that title, within 5 s.
window_gone() {
  local window still
  for _ in $(seq 50); do
    still=
    for window in $(xdotool search --onlyvisible --pid "$program" 2>/dev/null); do
      [ "$(xdotool getwindowname "$window")" = "$1" ] && still=1
    done
    [ -z "$still" ] && return 0
    sleep 0.1
  done
  return 1
}
