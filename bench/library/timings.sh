#!/usr/bin/env bash
# Whole-process timings of the library's Python forms against the tools, taken in turns so
# that a shared machine's drift falls on both alike; prints each command's median wall time.
#   bench/library/timings.sh BUILD_DIR solve CPUS ROUNDS FILE    solve_many against -j N
#   bench/library/timings.sh BUILD_DIR dask WORKERS... ROUNDS FILE    the runner's rate
# CPUS is a taskset list ("2" or "2-5"); its size is the thread count of both sides.
set -euo pipefail
build=$1 what=$2
python=${TESSARIN_BENCH_PYTHON:-/usr/bin/python3}
# The tool timed may come from a build of its own (one without the module, say).
tools=${TESSARIN_BENCH_TOOLS:-$build}
export PYTHONPATH=$build/python
here=$(dirname "$0")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
seconds() {  # the wall time of one run of the command, output dropped
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

declare -A times
run_turns() {  # ROUNDS then commands as "name|command words"
  local rounds=$1 round timed
  shift
  for ((round = 0; round < rounds; ++round)); do
    for timed in "$@"; do
      # shellcheck disable=SC2086  # the command is words
      times[${timed%%|*}]+="$(seconds ${timed#*|}) "
    done
  done
  for timed in "$@"; do
    printf '%-28s median %.3f s of %d runs\n' "${timed%%|*}" \
      "$(tr ' ' '\n' <<<"${times[${timed%%|*}]}" | sed '/^$/d' | median)" "$rounds"
  done
}

case $what in
  solve)
    cpus=$3 rounds=$4 file=$5
    threads=$(taskset -c "$cpus" nproc)
    run_turns "$rounds" \
      "tessarin-solve -j $threads|taskset -c $cpus $tools/tools/solve/tessarin-solve -j $threads $file" \
      "solve_many threads=$threads|taskset -c $cpus $python $here/solve_many.py $file $threads"
    ;;
  dask)
    shift 2
    file=${*: -1} rounds=${*: -2:1}
    timed_commands=()
    for workers in "${@:1:$#-2}"; do
      timed_commands+=("dask --workers $workers rate|$python -m tessarin.dask --workers $workers rate $file")
    done
    run_turns "$rounds" "${timed_commands[@]}"
    ;;
  *) echo "usage: $0 BUILD_DIR solve CPUS ROUNDS FILE | dask WORKERS... ROUNDS FILE" >&2; exit 2 ;;
esac
