#!/usr/bin/env bash
# Installs into a throw-away home whose name holds blanks, quotes, "$", "%" and a backslash,
# then checks every installed file, a reinstall over the user's files, and both uninstalls.
set -euo pipefail

source_dir=${1:?usage: install_script_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: install_script_test.sh SOURCE_DIR BUILD_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home of \"Ann\" 'B' \$x %f a\\b"
unset XDG_DATA_HOME XDG_CONFIG_HOME
mkdir -p "$HOME"

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

# The value of KEY in a desktop file, with the file's string escapes undone.
entry_value() {
  local line
  line=$(grep -m1 "^$2=" "$1") || return 1
  line=${line#"$2="}
  printf '%s' "$line" | sed 's/\\\\/\x01/g; s/\\s/ /g; s/\x01/\\/g'
}

# Splits an Exec value as a launcher does, strictly: sets exec_program to its first, quoted
# word and exec_rest to what follows it. Fails where a launcher would read a field code
# (a lone "%") or where a character special inside quotes is not escaped.
split_exec() {
  local value=$1 i=1 c
  exec_program="" exec_rest=""
  [ "${value:0:1}" = '"' ] || return 1
  while [ $i -lt ${#value} ]; do
    c=${value:i:1}
    case $c in
      '\')
        i=$((i + 1)); c=${value:i:1}
        case $c in '"' | '`' | '$' | '\') exec_program+=$c ;; *) return 1 ;; esac ;;
      '"') break ;;
      '`' | '$') return 1 ;;
      %)
        [ "${value:i+1:1}" = % ] || return 1
        i=$((i + 1)); exec_program+=% ;;
      *) exec_program+=$c ;;
    esac
    i=$((i + 1))
  done
  exec_rest=${value:i+1}
}

program_dir="$HOME/.local/lib/movira"
launcher="$HOME/.local/share/applications/io.github.movira.Movira.desktop"
autostart="$HOME/.config/autostart/io.github.movira.Movira.desktop"

# What an earlier install left under the old names, and settings made in the build folder.
mkdir -p "$HOME/.local/share/applications" "$HOME/.config/autostart"
echo '[Desktop Entry]' >"$HOME/.local/share/applications/movira.desktop"
echo '[Desktop Entry]' >"$HOME/.config/autostart/movira.desktop"
tried="$scratch/build folder"
mkdir -p "$tried/src"
cp "$build/src/movira" "$tried/src/movira"
printf '[summa]\r\nsumma_2=7,5\r\n' >"$tried/src/config.ini"
printf '[phones]\r\ni=1\r\n' >"$tried/src/tariffs.ini"

bash "$source_dir/scripts/install.sh" "$tried" >"$scratch/install.out"

check "program installed" test -x "$program_dir/movira"
check "read-me beside it" cmp -s "$source_dir/readme.htm" "$program_dir/readme.htm"
check "icon beside it" test -s "$program_dir/movira.png"
check "command is a link" test -L "$HOME/.local/bin/movira"
check "command resolves to the program" \
  test "$(readlink -f "$HOME/.local/bin/movira")" = "$(readlink -f "$program_dir/movira")"
check "no .new file left" test -z "$(find "$HOME" -name '*.new')"

check "launcher Exec is a valid command" split_exec "$(entry_value "$launcher" Exec)"
check "launcher runs the program" test "$exec_program" = "$program_dir/movira"
check "launcher passes no argument" test -z "$exec_rest"
check "launcher icon" test "$(entry_value "$launcher" Icon)" = "$program_dir/movira.png"

for entry in "$launcher" "$autostart"; do
  check "$(basename "$entry") passes desktop-file-validate" desktop-file-validate "$entry"
done
check "old launcher removed" test ! -e "$HOME/.local/share/applications/movira.desktop"
check "old autostart entry removed" test ! -e "$HOME/.config/autostart/movira.desktop"

for name in config.ini tariffs.ini; do
  check "build folder's $name carried over" cmp -s "$tried/src/$name" "$program_dir/$name"
done
check "no archive.ini made up" test ! -e "$program_dir/archive.ini"
check "install says what it carried" grep -q 'Carried over from .*: config.ini tariffs.ini$' \
  "$scratch/install.out"

check "autostart Exec is a valid command" split_exec "$(entry_value "$autostart" Exec)"
check "autostart runs the program" test "$exec_program" = "$program_dir/movira"
check "autostart starts hidden" test "$exec_rest" = " /minsize"
check "autostart waits for the panel" grep -qx 'X-KDE-autostart-after=panel' "$autostart"
check "autostart is delayed" grep -qE '^X-GNOME-Autostart-Delay=[1-9][0-9]*$' "$autostart"

# A reinstall replaces the program and keeps the user's files, carrying nothing over them.
printf '[summa]\r\nsumma_2=12,5\r\n' >"$program_dir/config.ini"
rm "$program_dir/tariffs.ini"
bash "$source_dir/scripts/install.sh" "$tried" >"$scratch/reinstall.out"
check "reinstall keeps config.ini" grep -q 'summa_2=12,5' "$program_dir/config.ini"
check "reinstall carries nothing beside the user's files" test ! -e "$program_dir/tariffs.ini"
check "reinstall says nothing was carried" bash -c '! grep -q Carried "$0"' "$scratch/reinstall.out"
printf '[phones]\r\ni=0\r\n' >"$program_dir/tariffs.ini"

bash "$source_dir/scripts/uninstall.sh" >"$scratch/uninstall.out"
check "command removed" test ! -e "$HOME/.local/bin/movira" -a ! -L "$HOME/.local/bin/movira"
check "launcher removed" test ! -e "$launcher"
check "autostart removed" test ! -e "$autostart"
check "program removed" test ! -e "$program_dir/movira"
check "user's files kept" test -f "$program_dir/config.ini" -a -f "$program_dir/tariffs.ini"
check "uninstall says how to remove them" grep -q 'make uninstall PURGE=1' "$scratch/uninstall.out"

# What a meter that ran leaves beside them: the folder's lock and the record of its steps.
touch "$program_dir/.movira.lock" "$program_dir/.movira.steps"
bash "$source_dir/scripts/uninstall.sh" --purge >/dev/null
check "purge removes the user's files and the folder" test ! -e "$program_dir"

# A command of the same name that is not our link is left alone.
mkdir -p "$HOME/.local/bin"
echo 'other' >"$HOME/.local/bin/movira"
check "install refuses to replace a foreign command" \
  bash -c '! bash "$0/scripts/install.sh" "$1" 2>/dev/null' "$source_dir" "$build"
check "foreign command untouched" grep -qx other "$HOME/.local/bin/movira"

[ $failures -eq 0 ] && echo "install script: all checks passed"
exit $((failures > 0))
