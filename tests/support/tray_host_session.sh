# A real StatusNotifierItem host for a test: xfce4-panel with its notification-area plugin,
# under Xvfb, on a private D-Bus session bus with its own xfconfd. Sourced by a test script.
#
#   enter_tray_host_bus SOURCE_DIR SCRIPT ARGUMENTS...
#     Runs SCRIPT again on a private session bus (and returns only when it was already there).
#   start_tray_host
#     Xvfb, xfconfd and the panel; returns once org.kde.StatusNotifierWatcher is on the bus.
# start_tray_host needs bench/ui/x_session.sh sourced (start_x_server, scratch, started).

# call DESTINATION PATH METHOD ARGUMENTS...: one method call on the session bus.
call() { gdbus call --session --dest "$1" --object-path "$2" --method "$3" "${@:4}"; }

# wait_for SECONDS COMMAND...: true as soon as COMMAND is, false after SECONDS.
wait_for() {
  local tries=$(($1 * 20))
  for _ in $(seq "$tries"); do "${@:2}" && return 0; sleep 0.05; done
  return 1
}

# name_owned NAME: whether NAME has an owner on the bus.
name_owned() { call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
  "$1" 2>/dev/null | grep -q true; }

enter_tray_host_bus() {
  local source_dir=$1 script=$2
  shift 2
  [ -n "${MOVIRA_TRAY_BUS:-}" ] && return 0
  # Everything on the bus (xfconfd, the panel) reads this environment, so it is set first.
  local config status=0
  config=$(mktemp -d)
  local channels=$config/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$channels"
  cp "$source_dir/tests/ui/xfce4-panel.xml" "$channels/"
  export XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config/cache XDG_DATA_HOME=$config/data
  unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
  # A bus that starts no service by itself: xfconfd is the test's own child, ended and waited
  # for before the bus goes, since a bus-started one saves its channels into $config after
  # the bus has gone, while the folder is being removed.
  MOVIRA_TRAY_BUS=1 dbus-run-session \
    --config-file="$source_dir/tests/support/private_session_bus.conf" -- bash "$script" "$@" \
    2>"$config/bus.log" || status=$?
  [ $status -eq 0 ] || grep -v 'fd limit' "$config/bus.log" >&2 || true
  rm -rf "$config"
  exit $status
}

start_tray_host() {
  start_x_server
  local xfconfd
  xfconfd=$(sed -n 's/^Exec=//p' /usr/share/dbus-1/services/org.xfce.Xfconf.service)
  "$xfconfd" >"$scratch/xfconfd.log" 2>&1 &
  started+=($!)
  wait_for 60 name_owned org.xfce.Xfconf || { echo "xfconfd took no name" >&2; return 1; }
  NO_AT_BRIDGE=1 GTK_A11Y=none xfce4-panel --disable-wm-check >"$scratch/panel.log" 2>&1 &
  started+=($!)
  wait_for 60 name_owned org.kde.StatusNotifierWatcher ||
    { echo "xfce4-panel started no StatusNotifierWatcher" >&2; cat "$scratch/panel.log" >&2
      return 1; }
}
