#!/usr/bin/env bash
# Installs the Debian packages a command needs, read from scripts/packages/:
#   install-deps.sh              building and running (run.txt)
#   install-deps.sh test         that, and every test*.txt (tests, fuzzers, desktop tests)
#   install-deps.sh package      that, and package.txt (make deb and its checks)
# Sets combine ("test package"). Does nothing when every package is already present.
set -euo pipefail

lists=$(cd "$(dirname "$0")/packages" && pwd)
files=("$lists/run.txt")
for set in "$@"; do
  case $set in
    run) ;;
    test) files+=("$lists"/test*.txt) ;;
    package) files+=("$lists/package.txt") ;;
    *) echo "install-deps: unknown set \"$set\" (run, test, package)" >&2; exit 2 ;;
  esac
done

mapfile -t packages < <(sed 's/#.*//' "${files[@]}" | tr -s ' \t' '\n\n' | grep -v '^$' | sort -u)

# One query for all; a package dpkg has never heard of is simply absent from its answer.
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  sed -n 's/ install ok installed$//p')
mapfile -t missing < <(comm -23 <(printf '%s\n' "${packages[@]}") \
  <(printf '%s\n' "${installed[@]}" | sed 's/:.*//' | sort -u))

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  "${missing[@]}"
