#!/usr/bin/env bash
# Runs every benchmark program of a release build as one table, then counts the instructions
# of a steady-state frame of the call and menu scenes under callgrind.
#
# Reading the callgrind figures: "instructions per frame" is the number of machine instructions
# (callgrind's Ir) that one engine frame executes, averaged over FRAMES frames (default 600,
# ten seconds at 60 frames a second) after the scene has reached its steady state; only the
# measured frames are counted, not the set-up. The count depends on the binary and its inputs,
# not on the machine's load, so it is the figure to compare between two versions of the code:
# a change of a few per cent is real. Times (the table) vary with the machine; counts do not.
# The menu's average includes its beat frames (a pulse every half second).
set -euo pipefail
cd "$(dirname "$0")/.."

build="${BENCH_BUILD:-build/release}"
frames="${FRAMES:-600}"

# One table: the first program prints the machine's description and the header, the others
# only their rows.
first=1
for program in "$build"/bench/*_bench; do
  if [ $first -eq 1 ]; then
    "$program"
    first=0
  else
    "$program" 2>/dev/null | awk 'seen >= 2 { print } /^-+$/ { seen++ }'
  fi
done

echo
echo "Instructions per steady-state frame (callgrind, average of $frames frames):"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for scene in call menu; do
  valgrind --tool=callgrind --toggle-collect='*MeasuredFrames*' \
    --callgrind-out-file="$out/$scene.out" "$build/bench/scenes_bench" --callgrind "$scene" \
    "$frames" >/dev/null 2>"$out/$scene.log"
  total="$(awk '/^(summary|totals):/ { print $2; exit }' "$out/$scene.out")"
  printf '  %-5s %12d instructions per frame\n' "$scene" $((total / frames))
done
echo "(machine instructions one frame executes, the same on every run of the same build:"
echo " compare them between versions; scripts/bench.sh says more)"
