#!/usr/bin/env bash
# The tray icon in a real StatusNotifierItem host: xfce4-panel with its notification-area
# plugin, under Xvfb, on a private D-Bus session bus with its own xfconfd.
#   tray_host_test.sh SOURCE_DIR PROGRAM
# Checks that the program's item registers with org.kde.StatusNotifierWatcher, carries the
# icon and the tooltip, that one Activate leaves the hidden main window hidden while two
# within the double-click time show it, and that its context menu is exported.
# Every wait is for a condition, bounded generously, so a loaded machine only makes it slower.
set -euo pipefail

source_dir=${1:?usage: tray_host_test.sh SOURCE_DIR PROGRAM}
program=${2:?usage: tray_host_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/support/tray_host_session.sh"
enter_tray_host_bus "$source_dir" "$0" "$@"

source "$source_dir/bench/ui/x_session.sh"

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

watcher_items() {
  call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems
}
item_property() {
  call "$service" "$path" org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
# activate TIMES: TIMES Activate calls, as a host sends one a click, all sent before any
# reply is awaited, so they reach the program together however slowly this side runs; done
# when every reply has come, so the program has taken each of them.
activate() {
  /usr/bin/python3 - "$service" "$path" "$1" <<'PYTHON'
import sys
from gi.repository import Gio, GLib
service, path, times = sys.argv[1], sys.argv[2], int(sys.argv[3])
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
loop = GLib.MainLoop()
replies = []
def replied(connection, result):
    try:
        connection.call_finish(result)
        replies.append(None)
    except GLib.Error as error:
        replies.append(error.message)
    if len(replies) == times:
        loop.quit()
for _ in range(times):
    bus.call(service, path, "org.kde.StatusNotifierItem", "Activate", GLib.Variant("(ii)", (0, 0)),
             None, Gio.DBusCallFlags.NONE, 60000, None, replied)
loop.run()
failures = [reply for reply in replies if reply is not None]
if failures:
    sys.exit("Activate failed: " + failures[0])
PYTHON
}
# The main window; the first-start notice's window ("Мовира: …", no notification service on
# this bus) does not count.
window_shown() {
  local window
  for window in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    [[ "$(xdotool getwindowname "$window")" == "Мовира: "* ]] || return 0
  done
  return 1
}
start_tray_host || exit 1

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
check "the item registers with the watcher" wait_for 60 own_item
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
check "one Activate is taken" activate 1
sleep 1  # well past the double-click time, so the next Activate is a first click again
check "one Activate leaves the window hidden" window_hidden
check "two Activates are taken" activate 2
check "two Activates within the double-click time show the main window" wait_for 60 window_shown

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
