#!/usr/bin/env bash
# Runs every benchmark program of a release build (five rounds each, medians), counts the
# instructions of a steady-state frame of the call (answered, ringing, and answered with a caller
# video) and menu scenes under callgrind, runs the web benchmark when the web app is built, and ends with the
# budget table (scripts/bench_table.py, budgets in bench/budgets.tsv); exits 1 when a budget is
# missed. The ARMv7 cross build's benchmarks, when built, run under qemu-arm: emulated figures,
# a trend to compare between versions, not a speed; the table judges only their ratios (the
# spectrum against FFTW built for the same target). On a shared machine pin the run to a core
# (taskset -c N scripts/bench.sh): the native rows are CPU time, which time spent waiting for the
# core does not inflate, though a busy neighbour on the same caches still does.
#
# usage: bench.sh [--record]   (--record writes this run's counts to bench/instructions.tsv and
#                               the web app's figures to bench/web.tsv)
#
# Reading the callgrind figures: "instructions per frame" is the number of machine instructions
# (callgrind's Ir) that one engine frame executes, averaged over FRAMES frames (default 600,
# ten seconds at 60 frames a second) after the scene has reached its steady state; only the
# measured frames are counted, not the set-up. The count depends on the binary and its inputs,
# not on the machine's load, so it is the figure to compare between two versions of the code:
# a change of a few per cent is real. Times vary with the machine; counts do not. The menu's
# average includes its beat frames (a pulse every half second).
set -euo pipefail
shopt -s nullglob
cd "$(dirname "$0")/.."

build="${BENCH_BUILD:-build/release}"
armv7="${BENCH_ARMV7_BUILD:-build/armv7-release}"
frames="${FRAMES:-600}"
rounds=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Of the rounds' aggregates, the tables show the medians.
medians() { grep -Ev '_(mean|stddev|cv) '; }

# The programs' own tables: the first program prints the machine's description and the header,
# the others only their rows.
first=1
for program in "$build"/bench/*_bench; do
  name="$(basename "$program")"
  args=("${rounds[@]}" --benchmark_out="$out/$name.json" --benchmark_out_format=json)
  if [ $first -eq 1 ]; then
    "$program" "${args[@]}" | medians
    first=0
  else
    "$program" "${args[@]}" 2>/dev/null | awk 'seen >= 2 { print } /^-+$/ { seen++ }' | medians
  fi
done

echo
echo "Instructions per steady-state frame (callgrind, average of $frames frames):"
counts=()
for scene in call ringing call_video menu; do
  valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*' \
    --callgrind-out-file="$out/$scene.out" "$build/bench/scenes_bench" --callgrind "$scene" \
    "$frames" >/dev/null 2>"$out/$scene.log"
  total="$(awk '/^(summary|totals):/ { print $2; exit }' "$out/$scene.out")"
  printf '  %-10s %12d instructions per frame\n' "$scene" $((total / frames))
  counts+=("$scene=$((total / frames))")
done
counts_arg="$(IFS=,; echo "${counts[*]}")"
if [ "${1:-}" = --record ]; then
  {
    echo "# Callgrind instructions of one steady frame, as last recorded (scripts/bench.sh --record)."
    for count in "${counts[@]}"; do echo "${count%%=*}	${count#*=}"; done
  } >bench/instructions.tsv
  echo "(recorded in bench/instructions.tsv)"
fi

# The web app's figures print their budget rows in the table's format (scripts/bench_table.py).
touch "$out/web.txt"
if [ -d build/web ]; then
  echo
  node --experimental-websocket scripts/web_bench.mjs | tee "$out/web.txt"
fi
if [ "${1:-}" = --record ] && [ -s "$out/web.txt" ]; then
  {
    echo "# The web app's figures, as last recorded (scripts/bench.sh --record), on a machine that may be shared:"
    echo "# read a CPU row against its floor, measured in the same run (the note)."
    echo "# figure	measured	budget	unit	note"
    grep '^budget' "$out/web.txt" | cut -f2-
  } >bench/web.tsv
  echo "(recorded in bench/web.tsv)"
fi

if [ -d "$armv7/bench" ]; then
  echo
  echo "ARMv7 build under qemu-arm (EMULATED: a trend between versions, not a speed):"
  mkdir -p "$out/armv7"
  for program in "$armv7"/bench/*_bench; do
    name="$(basename "$program")"
    qemu-arm -L /usr/arm-linux-gnueabihf "$program" --benchmark_min_time=0.1 \
      --benchmark_out="$out/armv7/$name.json" --benchmark_out_format=json 2>/dev/null |
      awk 'seen >= 2 { print "  emulated  " $0 } /^-+$/ { seen++ }'
  done
fi

python3 scripts/bench_table.py bench/budgets.tsv bench/instructions.tsv --counts "$counts_arg" \
  "$out"/*.json --armv7 "$out"/armv7/*.json <"$out/web.txt"
