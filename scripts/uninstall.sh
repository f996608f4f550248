#!/usr/bin/env bash
# Removes what install.sh put in place. The INI files with the user's amounts, tariffs and
# archive stay in the program folder unless --purge is given.
set -euo pipefail

purge=false
case "${1:-}" in
  "") ;;
  --purge) purge=true ;;
  *) echo "usage: uninstall.sh [--purge]" >&2; exit 2 ;;
esac
source "$(cd "$(dirname "$0")" && pwd)/install_paths.sh"

# A program still running would write config.ini again when it ends.
for process in /proc/[0-9]*; do
  if [ "$(readlink "$process/exe" 2>/dev/null)" = "$program_dir/movira" ]; then
    echo "Movira is running (pid ${process#/proc/}); end it with \"Выход\" first." >&2
    exit 1
  fi
done

# The command is removed only while it still points at this install.
if [ -L "$bin_link" ] && [ "$(readlink "$bin_link")" = "$program_dir/movira" ]; then
  rm -f "$bin_link"
fi
rm -f "$launcher" "$autostart" "${old_entries[@]}"
rm -f "$program_dir/movira" "$program_dir/readme.htm" "$program_dir/movira.png"

kept=()
for name in "${user_files[@]}"; do
  [ -e "$program_dir/$name" ] || continue
  if $purge; then rm -f "$program_dir/$name" "$program_dir/$name".tmp*; else kept+=("$name"); fi
done
# The meter's own: the lock of its folder and the record of steps not yet in the files.
if $purge; then rm -f "$program_dir/.movira.lock" "$program_dir/.movira.steps"; fi
rmdir "$program_dir" 2>/dev/null || true

echo "Movira is removed."
if [ ${#kept[@]} -gt 0 ]; then
  echo "Kept your files in $program_dir: ${kept[*]}"
  echo "To remove them too: make uninstall PURGE=1  (or: scripts/uninstall.sh --purge)"
fi
