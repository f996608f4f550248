#!/usr/bin/env bash
# Installs Movira for the current user from a build folder:
#   the program, readme.htm and the icon into ~/.local/lib/movira/,
#   the command ~/.local/bin/movira (a link; the program finds its folder through it),
#   a desktop launcher and an autostart entry that starts it hidden ("/minsize") at login
#   (the tray menu's "Запускать при входе в систему" turns it off again).
# Every file is written as NAME.new and renamed, so a running copy or a desktop scanning
# the folders never sees half a file. The INI files already in the program folder stay; when
# it has none, those of the build folder are carried over, so settings made while trying the
# program are kept.
set -euo pipefail

build=${1:?usage: install.sh BUILD_FOLDER}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/scripts/install_paths.sh"

program=
for candidate in "$build/src/movira" "$build/movira"; do
  if [ -x "$candidate" ] && [ -f "$candidate" ]; then program=$candidate; break; fi
done
[ -n "$program" ] || { echo "install: no movira program in $build (build it first)" >&2; exit 1; }

case "$HOME" in
  *$'\n'*) echo "install: a home folder with a line break cannot go into a desktop file" >&2; exit 1 ;;
esac
if [ -e "$bin_link" ] && [ ! -L "$bin_link" ]; then
  echo "install: $bin_link exists and is not a link; move it away first" >&2
  exit 1
fi

# put SOURCE TARGET MODE: copy through TARGET.new, then rename over TARGET.
put() {
  mkdir -p "$(dirname "$2")"
  install -m "$3" "$1" "$2.new"
  mv -f "$2.new" "$2"
}

# The Exec key quotes the path, backslash-escapes the characters that stay special in
# quotes and doubles "%" (a field code otherwise); the desktop file's own string escaping
# then doubles every backslash.
exec_value() {
  local path=$1
  path=${path//%/%%}
  path=${path//\\/\\\\}
  path=${path//\"/\\\"}
  path=${path//\`/\\\`}
  path=${path//\$/\\\$}
  path="\"$path\""
  printf '%s' "${path//\\/\\\\}"
}

# write_entry TEMPLATE TARGET: the template with the program's Exec and Icon filled in.
write_entry() {
  local text exec_text icon_text
  text=$(<"$1")
  exec_text=$(exec_value "$program_dir/movira")
  icon_text=${program_dir//\\/\\\\}/movira.png
  text=${text//@EXEC@/"$exec_text"}
  text=${text//@ICON@/"$icon_text"}
  mkdir -p "$(dirname "$2")"
  printf '%s\n' "$text" >"$2.new"
  chmod 644 "$2.new"
  mv -f "$2.new" "$2"
}

# carry_user_files FROM: the INI files of FROM, when the program folder has none of them.
carried=()
carry_user_files() {
  local name
  for name in "${user_files[@]}"; do
    [ -e "$program_dir/$name" ] && return 0
  done
  for name in "${user_files[@]}"; do
    [ -f "$1/$name" ] || continue
    put "$1/$name" "$program_dir/$name" 600
    carried+=("$name")
  done
}

carry_user_files "$(dirname "$program")"
put "$program" "$program_dir/movira" 755
put "$source_dir/readme.htm" "$program_dir/readme.htm" 644
put "$source_dir/src/ui/resources/movira-128.png" "$program_dir/movira.png" 644

mkdir -p "$(dirname "$bin_link")"
ln -sfn "$program_dir/movira" "$bin_link.new"
mv -Tf "$bin_link.new" "$bin_link"

write_entry "$source_dir/packaging/$desktop_id.desktop.in" "$launcher"
write_entry "$source_dir/packaging/$desktop_id-autostart.desktop.in" "$autostart"
rm -f "${old_entries[@]}"

echo "Movira is installed:"
echo "  program folder  $program_dir (its INI files live here too)"
echo "  command         $bin_link"
echo "  launcher        $launcher"
echo "  autostart       $autostart (starts hidden at login)"
if [ ${#carried[@]} -gt 0 ]; then
  echo "Carried over from $(dirname "$program"): ${carried[*]}"
fi
case ":$PATH:" in
  *":$(dirname "$bin_link"):"*) ;;
  *) echo "Note: $(dirname "$bin_link") is not on your PATH; log in again or add it." ;;
esac
echo "Remove it with: make uninstall"
