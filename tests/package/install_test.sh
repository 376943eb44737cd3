#!/usr/bin/env bash
# Installs the build into a temporary prefix, builds the consumer program against it once
# through find_package(Tessarin) and once through pkg-config, and compares what each writes
# with the tools' output on the same puzzles.
#   install_test.sh BUILD_DIR SOURCE_DIR SOLVE_TOOL GENERATE_TOOL PUZZLES CXX [FLAGS]
# FLAGS go to every compile and link of the consumer (the sanitizers of the build, say).
set -euo pipefail
build=$1 source=$2 solve_tool=$3 generate_tool=$4 puzzles=$5 cxx=$6 flags=${7:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
# A few puzzles with one completion, one without any, and one with several.
{
  head -n 12 "$puzzles"
  printf '11%079d\n' 0
  printf '%081d\n' 0
} >"$scratch/puzzles.txt"

"$solve_tool" "$scratch/puzzles.txt" >"$scratch/solve.expected"
"$solve_tool" --count "$scratch/puzzles.txt" >"$scratch/count.expected"
head -n 13 "$scratch/puzzles.txt" >"$scratch/rate-puzzles.txt"
"$generate_tool" --rate "$scratch/rate-puzzles.txt" >"$scratch/rate.expected"
# The forms, from the tessarin-canon installed beside the library, of the puzzles it reads.
head -n 12 "$scratch/puzzles.txt" >"$scratch/canon-puzzles.txt"
"$prefix/bin/tessarin-canon" "$scratch/canon-puzzles.txt" >"$scratch/canon.expected"
echo "bad character 'x' at column 2" >"$scratch/error.expected"

check() {
  local consumer=$1 how=$2 mode
  for mode in solve count; do
    "$consumer" "$mode" <"$scratch/puzzles.txt" >"$scratch/$mode.got"
    diff -u "$scratch/$mode.expected" "$scratch/$mode.got" ||
      { echo "$how: $mode differs from the tool"; exit 1; }
  done
  "$consumer" rate <"$scratch/rate-puzzles.txt" >"$scratch/rate.got"
  diff -u "$scratch/rate.expected" "$scratch/rate.got" ||
    { echo "$how: rate differs from the tool"; exit 1; }
  "$consumer" canon <"$scratch/canon-puzzles.txt" >"$scratch/canon.got"
  diff -u "$scratch/canon.expected" "$scratch/canon.got" ||
    { echo "$how: canon differs from the tool"; exit 1; }
  "$consumer" error 1x >"$scratch/error.got"
  diff -u "$scratch/error.expected" "$scratch/error.got" ||
    { echo "$how: the error message differs"; exit 1; }
  echo "$how: the same as the tools"
}

cmake -S "$source/consumer" -B "$scratch/cmake-build" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
check "$scratch/cmake-build/consumer" "find_package(Tessarin)"

pc_dir=$(dirname "$(find "$prefix" -name tessarin.pc)")
pc_flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs tessarin)
# shellcheck disable=SC2086  # the flags are words
"$cxx" -std=c++17 $flags "$source/consumer/consumer.cpp" $pc_flags -o "$scratch/pc-consumer"
# A shared library is found where pkg-config says it lies.
LD_LIBRARY_PATH=${pc_dir%/pkgconfig} check "$scratch/pc-consumer" "pkg-config"
