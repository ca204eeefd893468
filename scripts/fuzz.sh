#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz, JOBS jobs, default all cores) and runs each for
# FUZZ_SECONDS (default 60).
#
# Seeds come from fuzz/corpus/TARGET (valid files, read only); what the fuzzer learns goes to
# build/fuzz/corpus/TARGET and a crashing input to build/fuzz/artifacts/TARGET/. Any crash,
# hang, leak or sanitizer report stops the run with a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}"

for source in fuzz/*_fuzz.cpp; do
  name="$(basename "$source" .cpp)"
  target="${name%_fuzz}"
  work="build/fuzz/corpus/$target"
  artifacts="build/fuzz/artifacts/$target"
  mkdir -p "$work" "$artifacts"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$artifacts/")
  if [ -f "fuzz/$target.dict" ]; then options+=(-dict="fuzz/$target.dict"); fi
  echo "fuzz: $target for ${seconds}s"
  # libFuzzer writes a line per new input; keep the log and show its end.
  if ! "build/fuzz/fuzz/$name" "${options[@]}" "$work" "fuzz/corpus/$target" \
      >"build/fuzz/$target.log" 2>&1; then
    tail -n 60 "build/fuzz/$target.log"
    echo "fuzz: $target failed; the input is in $artifacts/" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^Done' "build/fuzz/$target.log" || true
done
