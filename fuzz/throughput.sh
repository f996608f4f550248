#!/usr/bin/env bash
# How many 8 KiB inputs a second the INI fuzz target checks, each input run once, so that the
# figure is the target's own work and not the mutator's: 2,000 inputs of random bytes and
# 2,000 of INI-like text (about 650 lines of 12 bytes: CR LF, LF or lone CR ends, 20 % section
# headers, mixed-case Latin and Cyrillic names, repeated names, quoted values). The inputs are
# made from a fixed seed, so two builds are compared on the same bytes.
#   fuzz/throughput.sh [BUILD] [ROUNDS]     (defaults: build-fuzz, 3)
# A BUILD that is already configured is only rebuilt, whatever its source tree.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
rounds="${2:-3}"

[ -f "$build/CMakeCache.txt" ] ||
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target ini_file_fuzz >/dev/null

inputs="$build/throughput"
if [ ! -d "$inputs/text" ]; then
  rm -rf "$inputs"
  mkdir -p "$inputs/random" "$inputs/text"
  /usr/bin/python3 - "$inputs" <<'PYTHON'
import random, sys

inputs = sys.argv[1]
size, count = 8192, 2000
draw = random.Random(14)
names = ['Tariff', 'tariff', 'Day', 'NIGHT', 'Тариф', 'тариф', 'Ёлка', '5_3_2004', 'a', 'B',
         'limit', 'Counters']

def name():
    n = draw.choice(names)
    return n + str(draw.randint(0, 40)) if draw.random() < 0.3 else n

def line():
    r = draw.random()
    if r < 0.15: return f'[{name()}]'
    if r < 0.2: return f'  [ {name()} ] junk'
    if r < 0.9: return name() + '=' + draw.choice(['', ' ', '"q"']) + str(draw.randint(0, 99999))
    return '; comment'

for i in range(count):
    with open(f'{inputs}/random/{i:05}', 'wb') as out:
        out.write(draw.randbytes(size))
    # The written section, key and value first, each ended as the target's data provider
    # ends a string ("\" and any other byte); then the text.
    brk = draw.choice(['\n', '\r\n', '\r'])
    text = f'{name()}\\x{name()}\\x{draw.randint(0, 999)}\\x'
    while len(text.encode()) < size:
        text += line() + brk
    with open(f'{inputs}/text/{i:05}', 'wb') as out:
        out.write(text.encode()[:size])
PYTHON
fi

for round in $(seq "$rounds"); do
  for kind in random text; do
    files=("$inputs/$kind"/*)
    start=$(date +%s%N)
    "$build/ini_file_fuzz" "${files[@]}" >/dev/null 2>&1 || { echo "$kind: FAILED" >&2; exit 1; }
    end=$(date +%s%N)
    echo "round $round, $kind: $(((${#files[@]} * 1000000000) / (end - start))) inputs/s"
  done
done
