#!/bin/bash
# A packaged program that never ran: its folder is no one's to write, and the user's data
# folder does not exist yet. --where and --report answer and leave the disk as it was.
set -euo pipefail
program="$1"

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"
mkdir "$scratch/program" "$scratch/data"
cp "$program" "$scratch/program/movira"
chmod 0555 "$scratch/program"

# Root writes anywhere: the rule is seen by a user who may not write the program's folder.
as_user=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$scratch/data"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

answer() {
  env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=none \
    LANG=C.UTF-8 "${as_user[@]}" "$scratch/program/movira" "$@"
}

fail() { echo "FAILED: $*" >&2; exit 1; }

where=$(answer --where) || fail "--where ended with $?"
[ "$where" = "$scratch/data/movira" ] || fail "--where printed '$where'"
for words in "--report" "--report --csv" "--report --calls" "--report 2026" "--report --csv 2026-03"; do
  # shellcheck disable=SC2086
  answer $words >/dev/null || fail "$words ended with $?"
done
# "/?" gives the usage and ends with 2 before Qt would look for a display; the locale of the
# environment picks the language.
status=0
answer "/?" >/dev/null 2>"$scratch/usage" || status=$?
[ "$status" -eq 2 ] || fail "/? ended with $status"
grep -q '^Usage: movira' "$scratch/usage" || fail "/? gave no usage: $(cat "$scratch/usage")"
help=$(env -i PATH="$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" LANG=ru_RU.UTF-8 \
  "${as_user[@]}" "$scratch/program/movira" -h) || fail "-h ended with $?"
[[ "$help" == "Использование: movira"* ]] || fail "-h under ru_RU said: $help"
[ -z "$(ls -A "$scratch/data")" ] || fail "the data folder got $(ls -A "$scratch/data")"
[ ! -e "$scratch/home" ] || fail "the home folder was made"
[ "$(ls -A "$scratch/program")" = movira ] || fail "the program's folder got files"
echo "passed: --where, --report, /? and -h made nothing"
