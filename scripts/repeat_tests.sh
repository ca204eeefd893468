#!/usr/bin/env bash
# Runs the browser tests (CTest's web.* tests of build/debug) N times and says how each run
# went, to catch a test that fails now and then. With --load, under a CPU load of its own: one
# busy loop per core, stopped when the script ends. Each run's output is kept in
# build/repeat-tests/run-K.log. Exit status 1 when any run failed.
#   scripts/repeat_tests.sh N [--load]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
usage() { echo "usage: scripts/repeat_tests.sh N [--load]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
runs="$1"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || usage
load=0
if [ $# -eq 2 ]; then
  [ "$2" = "--load" ] || usage
  load=1
fi
if [ ! -f "$root/build/web/index.html" ] || [ ! -f "$root/build/debug/CTestTestfile.cmake" ]; then
  echo "repeat_tests: build the app and the web app first (make build web)" >&2
  exit 1
fi

cores="$(nproc)"
busy=()
stop_load() {
  if [ ${#busy[@]} -gt 0 ]; then kill "${busy[@]}" 2>/dev/null || true; fi
}
trap stop_load EXIT
trap 'exit 130' INT TERM
if [ "$load" -eq 1 ]; then
  for _ in $(seq "$cores"); do
    bash -c 'while :; do :; done' &
    busy+=($!)
  done
  echo "repeat_tests: under load: ${#busy[@]} busy loops on $cores cores"
fi

logs="$root/build/repeat-tests"
mkdir -p "$logs"
failed=0
for run in $(seq "$runs"); do
  log="$logs/run-$run.log"
  start=$SECONDS
  if ctest --test-dir "$root/build/debug" -R '^web\.' -j "$cores" --output-on-failure >"$log" 2>&1; then
    echo "run $run/$runs: pass ($(( SECONDS - start )) s)"
  else
    failed=$(( failed + 1 ))
    names="$(sed -n 's/^[[:space:]]*[0-9]* - \(web\.[^ ]*\).*/\1/p' "$log" | tr '\n' ' ')"
    echo "run $run/$runs: FAIL ($(( SECONDS - start )) s): ${names:-see $log}"
  fi
done
echo "repeat_tests: $(( runs - failed )) of $runs runs passed; logs in $logs"
[ "$failed" -eq 0 ]
