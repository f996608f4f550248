#!/usr/bin/env bash
# The tray icon in a real StatusNotifierItem host: xfce4-panel with its notification-area
# plugin, under Xvfb, on a private D-Bus session bus with its own xfconfd.
#   tray_host_test.sh SOURCE_DIR PROGRAM
# Checks that the program's item registers with org.kde.StatusNotifierWatcher, carries the
# icon and the tooltip, that one Activate leaves the hidden main window hidden while two
# within the double-click time show it, and that its context menu is exported.
set -euo pipefail

source_dir=${1:?usage: tray_host_test.sh SOURCE_DIR PROGRAM}
program=${2:?usage: tray_host_test.sh SOURCE_DIR PROGRAM}

if [ -z "${MOVIRA_TRAY_BUS:-}" ]; then
  # The bus and everything it starts (xfconfd) read this environment, so it is set first.
  config=$(mktemp -d)
  trap 'rm -rf "$config"' EXIT
  channels=$config/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$channels"
  cp "$(dirname "$0")/xfce4-panel.xml" "$channels/"
  export XDG_CONFIG_HOME=$config XDG_CACHE_HOME=$config/cache XDG_DATA_HOME=$config/data
  unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
  status=0
  MOVIRA_TRAY_BUS=1 dbus-run-session -- bash "$0" "$@" 2>"$config/bus.log" || status=$?
  [ $status -eq 0 ] || grep -v 'fd limit' "$config/bus.log" >&2 || true
  exit $status
fi

source "$source_dir/bench/ui/x_session.sh"

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# call DESTINATION PATH METHOD ARGUMENTS...: one method call on the session bus.
call() { gdbus call --session --dest "$1" --object-path "$2" --method "$3" "${@:4}"; }
watcher_items() {
  call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems
}
item_property() {
  call "$service" "$path" org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
# activate TIMES: Activate calls back to back on one connection, as a host sends a click
# each; a process per call could take longer than the double-click time on a busy machine.
activate() {
  /usr/bin/python3 - "$service" "$path" "$1" <<'PYTHON'
import sys
import dbus
item = dbus.SessionBus().get_object(sys.argv[1], sys.argv[2])
for _ in range(int(sys.argv[3])):
    item.Activate(0, 0, dbus_interface="org.kde.StatusNotifierItem")
PYTHON
}
window_shown() { xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; }
# wait_for SECONDS COMMAND...: true as soon as COMMAND is, false after SECONDS.
wait_for() {
  local tries=$(($1 * 20))
  for _ in $(seq "$tries"); do "${@:2}" && return 0; sleep 0.05; done
  return 1
}

start_x_server
NO_AT_BRIDGE=1 GTK_A11Y=none xfce4-panel --disable-wm-check >"$scratch/panel.log" 2>&1 &
started+=($!)
watcher_up() { call org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
  org.kde.StatusNotifierWatcher 2>/dev/null | grep -q true; }
wait_for 20 watcher_up || { echo "xfce4-panel started no StatusNotifierWatcher" >&2; exit 1; }

prepare_program_folder "$program"
"$app/movira" /minsize >"$scratch/program.log" 2>&1 &
program_pid=$!
started+=("$program_pid")

# The registered item whose connection belongs to the program.
own_item() {
  local entry owner
  for entry in $(watcher_items | grep -o "'[^']*'" | tr -d "'"); do
    owner=$(call org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "${entry%%/*}" | grep -o '[0-9]\+' | tail -n1)
    if [ "$owner" = "$program_pid" ]; then
      service=${entry%%/*} path=/${entry#*/}
      return 0
    fi
  done
  return 1
}
check "the item registers with the watcher" wait_for 20 own_item
if [ -z "${service:-}" ]; then
  echo "The program's output:"; cat "$scratch/program.log"
  exit 1
fi

icon_name=$(item_property IconName)
icon_pixmap=$(item_property IconPixmap)
# A theme icon's name, or drawn images of the tray's sizes.
has_icon() {
  grep -q "io.github.movira.Movira" <<<"$icon_name" ||
    grep -q "(16, 16, \|(22, 22, " <<<"$icon_pixmap"
}
check "the item carries the icon" has_icon
tooltip=$(item_property ToolTip)
check "the item's tooltip names the program" grep -q "Мовира" <<<"$tooltip"

window_hidden() { ! window_shown; }
check "the main window starts hidden" window_hidden
activate 1
sleep 1  # well past the double-click time, so the next Activate is a first click again
check "one Activate leaves the window hidden" window_hidden
activate 2
check "two Activates within the double-click time show the main window" wait_for 5 window_shown

# The context menu, as the host reads it over com.canonical.dbusmenu.
menu=$(item_property Menu | grep -o "'/[^']*'" | tr -d "'")
check "the item names its menu" test -n "$menu" -a "$menu" != /NO_DBUSMENU
layout=$(call "$service" "${menu:-/}" com.canonical.dbusmenu.GetLayout -- 0 -1 '@as []' 2>&1 ||
  true)
check "the menu holds the way out" grep -q "'label': <'Выход'>" <<<"$layout"
autostart_item="'label': <'Запускать при входе в систему'>, 'toggle-state': <[01]>"
check "the menu holds the autostart item as a check mark" \
  grep -q "$autostart_item, 'toggle-type': <'checkmark'>" <<<"$layout"

if [ $failures -ne 0 ]; then
  echo "The program's output:"; cat "$scratch/program.log"
  exit 1
fi
echo "tray host: all checks passed"
