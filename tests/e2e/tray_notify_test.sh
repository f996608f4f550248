#!/usr/bin/env bash
# The limit warnings as desktop notifications on the real notification interface: the program
# on a clock 60 times fast with a billed link up, its icon in a StatusNotifierItem host
# (xfce4-panel), and org.freedesktop.Notifications served by python3-dbusmock's
# notification_daemon template on the test's private session bus. With a StatusNotifierItem
# host Qt sends QSystemTrayIcon::showMessage as a Notify call; the mock records each call.
# Checks one Notify per warning (80 % then 100 %) with the program's texts, and none again
# after a restart over the limit.
#   tray_notify_test.sh SOURCE_DIR PROGRAM
set -euo pipefail

source_dir=${1:?usage: tray_notify_test.sh SOURCE_DIR PROGRAM}
program_file=${2:?usage: tray_notify_test.sh SOURCE_DIR PROGRAM}

source "$source_dir/tests/support/tray_host_session.sh"
enter_tray_host_bus "$source_dir" "$0" "$@"
source "$source_dir/bench/ui/x_session.sh"

failed() {
  echo "FAILED: $1" >&2
  echo "Notify calls:" >&2; notifications >&2 || true
  echo "The program's output:" >&2; cat "$scratch/program.log" >&2 2>/dev/null || true
  exit 1
}

# notifications: one line per Notify call the mock took, "SUMMARY|BODY" with the body's line
# breaks as "\n".
notifications() {
  /usr/bin/python3 - <<'PYTHON'
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
calls = bus.call_sync("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                      "org.freedesktop.DBus.Mock", "GetMethodCalls", GLib.Variant("(s)", ("Notify",)),
                      None, Gio.DBusCallFlags.NONE, 30000, None).unpack()[0]
for _, arguments in calls:
    print(arguments[3] + "|" + arguments[4].replace("\n", "\\n"))
PYTHON
}
notification_count_is() { [ "$(notifications | wc -l)" -eq "$1" ]; }

# day_amount_at_least RUBLES: config.ini holds at least that much for today on the billed link.
day_amount_at_least() {
  local amount
  amount=$(sed -n 's/^summa_2=\([0-9]*\).*/\1/p' "$app/config.ini" 2>/dev/null | head -n1)
  [ -n "$amount" ] && [ "$amount" -ge "$1" ]
}

item_registered() {
  call org.kde.StatusNotifierWatcher /StatusNotifierWatcher org.freedesktop.DBus.Properties.Get \
    org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems 2>/dev/null |
    grep -q "StatusNotifierItem"
}

run_program() {
  MOVIRA_TEST_DIALUP_ROOT=$fixtures/dialup MOVIRA_TEST_CLOCK_SCALE=60 LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    "$app/movira" /minsize >>"$scratch/program.log" 2>&1 &
  program=$!
  started+=("$program")
  wait_for 60 item_registered || failed "the program's item did not register with the watcher"
}

start_tray_host || exit 1
/usr/bin/python3 -m dbusmock --session --template notification_daemon \
  >"$scratch/mock.log" 2>&1 &
started+=($!)
wait_for 60 name_owned org.freedesktop.Notifications ||
  { echo "the notification mock took no name" >&2; cat "$scratch/mock.log" >&2; exit 1; }

prepare_program_folder "$program_file"
fixtures=$source_dir/tests/fixtures/e2e
# 1.5 rubles a minute against 15: 80 % at the 8th charged minute, 100 % at the 10th.
cp "$fixtures/tariffs.ini" "$app/tariffs.ini"
printf '[limit]\r\nmonth=15\r\n' >>"$app/tariffs.ini"
run_program

wait_for 120 notification_count_is 1 || failed "no Notify call came at 80 %"
IFS= read -r first < <(notifications)
[ "${first%%|*}" = "Израсходовано 80 % предела" ] || failed "the 80 % summary is \"${first%%|*}\""
[[ "${first#*|}" == "С начала периода: 12 р. из 15 р.\\nПрогноз счёта: "*" р." ]] ||
  failed "the 80 % text is \"${first#*|}\""
day_amount_at_least 12 || failed "a notification came before 80 % was charged"

wait_for 120 notification_count_is 2 || failed "no second Notify call came at 100 %"
second=$(notifications | sed -n 2p)
[ "${second%%|*}" = "Предел счёта исчерпан" ] || failed "the 100 % summary is \"${second%%|*}\""
[[ "${second#*|}" == "С начала периода: 15 р. из 15 р.\\nПрогноз счёта: "*" р." ]] ||
  failed "the 100 % text is \"${second#*|}\""
grep -q '^warned=100' "$app/config.ini" || failed "config.ini does not hold the warning as given"

# Three charged minutes more, then a restart over the limit and three more: no Notify again.
wait_for 120 day_amount_at_least 19 || failed "the charges stopped after the limit"
kill "$program"
wait "$program" 2>/dev/null || true
wait_for 60 eval '! item_registered' || failed "the ended program's item stayed registered"
run_program
wait_for 120 day_amount_at_least 24 || failed "the restarted program did not charge"
notification_count_is 2 || failed "a warning was repeated: $(notifications | wc -l) Notify calls"
echo "passed: one Notify at 80 %, one at 100 %, none after a restart over the limit"
