#!/usr/bin/env bash
# Fails, naming the file and the include, when an include of src/ climbs a floor or a Qt
# header comes from a Qt module its floor is not built with.
set -euo pipefail
cd "$(dirname "$0")/.."

# A floor's folder, the floors it may include (itself first), and the Qt modules it is built
# with ("-" for none).
floors=(
  "platform/qt|platform/qt platform|QtCore QtDBus"
  "platform|platform|-"
  "storage|storage platform|-"
  "core|core storage platform|-"
  "dialup|dialup platform|-"
  "networkmanager|networkmanager dialup platform/qt platform|QtCore QtDBus"
  "modemmanager|modemmanager platform/qt platform|QtCore QtDBus"
  "ui|ui core storage platform/qt platform|QtCore QtDBus QtGui QtWidgets"
  "program|program ui networkmanager modemmanager dialup core storage platform/qt platform|QtCore QtDBus QtGui QtWidgets"
)

# Qt's headers, one folder a module.
qt_headers=$(ls -d /usr/include/*/qt6 /usr/include/qt6 2>/dev/null | head -n 1 || true)

# The Qt module of the header `name` (<QtGui/QFont> or <QFont>); empty when none holds it.
module_of() {
  local name=$1 found
  if [[ $name == */* ]]; then
    printf '%s' "${name%%/*}"
    return
  fi
  found=$(ls -d "$qt_headers"/Qt*/"$name" 2>/dev/null | head -n 1 || true)
  if [[ -n $found ]]; then basename "$(dirname "$found")"; fi
}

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
  modules=${entry##*|}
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
    elif [[ $include =~ ^#include\ \<(Q[^\>]*)\> ]]; then
      header=${BASH_REMATCH[1]}
      if [[ $modules == - ]]; then
        echo "$file:$number: Qt (<$header>) in $floor, which is built without it"
        failures=$((failures + 1))
        continue
      fi
      module=$(module_of "$header")
      if [[ -z $module ]]; then
        echo "$file:$number: <$header> is in none of Qt's modules (headers: ${qt_headers:-not found})"
        failures=$((failures + 1))
      elif [[ " $modules " != *" $module "* ]]; then
        echo "$file:$number: <$header> of $module in $floor, which is built with $modules only"
        failures=$((failures + 1))
      fi
    fi
  done < <(grep -nE '^#include ' "$file" || true)
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

if ((failures > 0)); then
  echo "check-floors: $failures include(s) out of their floor" >&2
  exit 1
fi
echo "check-floors: every include stays on its floor or below"
