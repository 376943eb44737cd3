#!/usr/bin/env bash
# Whole-process timings of tessarin-generate on one core: twenty puzzles of each level from the
# shipped seeds, all three in a row, and rating the top1465 collection. Needs hyperfine.
# Usage: tools/generate/time-generate.sh [path to tessarin-generate] [core number]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
tool=${1:-"$root/build/tools/generate/tessarin-generate"}
core=${2:-0}
bench="$root/data/collections/top1465.txt"

echo "machine: $(nproc) cores, $(lscpu | sed -n 's/^Model name: *//p' | head -n 1)"
taskset -c "$core" hyperfine -N --warmup 1 --runs 10 \
    "$tool --level easy --count 20 --seed 1" \
    "$tool --level medium --count 20 --seed 2" \
    "$tool --level hard --count 20 --seed 3" \
    "$tool --rate $bench"
taskset -c "$core" hyperfine --warmup 1 --runs 10 \
    "sh -c '$tool --level easy --count 20 --seed 1; $tool --level medium --count 20 --seed 2; $tool --level hard --count 20 --seed 3' >/dev/null"
