#!/usr/bin/env bash
# Compares the engine of two builds on the collections and the regression grids: the answers of
# tessarin-solve (smallest completion and --count) byte for byte, and the search nodes of every
# grid (tessarin-adversary --measure, count to two and smallest completion). Prints one line a
# file and exits 1 when anything differs.
#   bench/compare-builds.sh REFERENCE_BUILD BUILD [FILE...]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 REFERENCE_BUILD BUILD [FILE...]" >&2
  exit 2
fi
reference=$1
build=$2
shift 2
here=$(cd "$(dirname "$0")/.." && pwd)
files=("$@")
if [[ ${#files[@]} -eq 0 ]]; then
  files=("$here"/data/collections/*.txt "$here"/data/regressions/*.txt)
fi
jobs=${COMPARE_JOBS:-4}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The nodes of every grid of a file, without the times: the file split in parts measured side
# by side.
nodes_of() {
  local tools=$1 file=$2 out=$3 part
  grep -E '^[0-9.]{81}' "$file" >"$out.grids" || true
  split -n l/"$jobs" "$out.grids" "$out.part."
  for part in "$out".part.*; do
    "$tools"/tools/adversary/tessarin-adversary --measure "$part" |
      awk 'NR > 1 { print $1, $3, $5, $6 }' >"$part.nodes" &
  done
  wait
  cat "$out".part.*.nodes >"$out"
  rm -f "$out".part.* "$out.grids"
}

differ=0
for file in "${files[@]}"; do
  name=$(basename "$file")
  for mode in smallest count; do
    flag=()
    [[ $mode == count ]] && flag=(--count)
    "$reference"/tools/solve/tessarin-solve -j "$jobs" "${flag[@]}" "$file" >"$scratch/ref.$mode"
    "$build"/tools/solve/tessarin-solve -j "$jobs" "${flag[@]}" "$file" >"$scratch/new.$mode"
  done
  nodes_of "$reference" "$file" "$scratch/ref.nodes"
  nodes_of "$build" "$file" "$scratch/new.nodes"
  totals() { awk '{ c += $1; s += $2 } END { printf "count %d smallest %d", c, s }' "$1"; }
  verdict=same
  if ! cmp -s "$scratch/ref.smallest" "$scratch/new.smallest" ||
    ! cmp -s "$scratch/ref.count" "$scratch/new.count" ||
    ! cmp -s "$scratch/ref.nodes" "$scratch/new.nodes"; then
    verdict=DIFFERENT
    differ=1
  fi
  printf '%-20s %-9s reference: %s; build: %s\n' "$name" "$verdict" \
    "$(totals "$scratch/ref.nodes")" "$(totals "$scratch/new.nodes")"
done
exit "$differ"
