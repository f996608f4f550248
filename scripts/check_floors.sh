#!/usr/bin/env bash
# Fails, naming the file and the include, when an include of src/ climbs a floor or Qt
# appears in a floor that is built without it.
set -euo pipefail
cd "$(dirname "$0")/.."

# A floor's folder, the floors it may include (itself first), and whether it may use Qt.
floors=(
  "platform/qt|platform/qt platform|qt"
  "platform|platform|-"
  "storage|storage platform|-"
  "core|core storage platform|-"
  "dialup|dialup platform|-"
  "networkmanager|networkmanager dialup platform/qt platform|qt"
  "modemmanager|modemmanager platform/qt platform|qt"
  "ui|ui core storage platform/qt platform|qt"
  "program|program ui networkmanager modemmanager dialup core storage platform/qt platform|qt"
)

# The floor a path under src/ belongs to: the longest folder of the table it lies in.
floor_of() {
  local path=$1 best="" entry dir
  for entry in "${floors[@]}"; do
    dir=${entry%%|*}
    if [[ $path == "$dir"/* && ${#dir} -gt ${#best} ]]; then best=$dir; fi
  done
  printf '%s' "$best"
}

failures=0
while IFS= read -r file; do
  relative=${file#src/}
  floor=$(floor_of "$relative")
  [[ -n $floor ]] || { echo "$file: in no floor of src/"; failures=$((failures + 1)); continue; }
  for entry in "${floors[@]}"; do
    [[ ${entry%%|*} == "$floor" ]] && break
  done
  allowed=${entry#*|}; allowed=${allowed%|*}
  qt=${entry##*|}
  while IFS= read -r line; do
    number=${line%%:*}
    include=${line#*:}
    if [[ $include =~ ^#include\ \"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      target_floor=$(floor_of "$target")
      own_header=$(basename "${file%.*}").h
      # A file's own header, and text the build generates beside it, name no floor.
      if [[ $target == "$own_header" || $target == *.inc ]]; then
        continue
      elif [[ -z $target_floor ]]; then
        echo "$file:$number: \"$target\" names no floor (write it as \"floor/file.h\")"
        failures=$((failures + 1))
      elif [[ " $allowed " != *" $target_floor "* ]]; then
        echo "$file:$number: $floor includes \"$target\" of $target_floor, a floor above or beside it"
        failures=$((failures + 1))
      fi
    elif [[ $qt == - && $include =~ ^#include\ \<Q ]]; then
      echo "$file:$number: Qt (${include#\#include }) in $floor, which is built without it"
      failures=$((failures + 1))
    fi
  done < <(grep -nE '^#include ' "$file" || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if ((failures > 0)); then
  echo "check-floors: $failures include(s) out of their floor" >&2
  exit 1
fi
echo "check-floors: every include stays on its floor or below"
