#!/usr/bin/env bash
# Runs every scenario in tests/scenarios/ through the player and compares its trace with the
# committed one in tests/scenarios/expected/, and the mixed output of the short ones with the
# committed hashes. A change of behaviour shows here as a diff; an intended change updates the
# expected files (run with --update) in the same commit.
# usage: check_traces.sh PLAYER [--update]
set -euo pipefail
player="$1"
update="${2:-}"
root="$(cd "$(dirname "$0")/.." && pwd)"
scenarios="$root/tests/scenarios"
expected="$scenarios/expected"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failed=0
for scenario in "$scenarios"/*.scenario; do
  name="$(basename "$scenario" .scenario)"
  audio=()
  if grep -q "  $name.wav$" "$expected/audio.sha256"; then audio=(--audio-out "$work/$name.wav"); fi
  "$player" "${audio[@]}" "$scenario" >"$work/$name.trace"
  if [ "$update" = --update ]; then
    cp "$work/$name.trace" "$expected/$name.trace"
  elif ! diff -u "$expected/$name.trace" "$work/$name.trace" | head -40; then
    echo "check_traces: the trace of $name.scenario changed" >&2
    failed=1
  fi
done
if [ "$update" = --update ]; then
  # The names are read before the file is rewritten.
  names="$(awk '{print $2}' "$expected/audio.sha256")"
  (cd "$work" && sha256sum $names) >"$expected/audio.sha256"
elif ! (cd "$work" && sha256sum --quiet -c "$expected/audio.sha256"); then
  echo "check_traces: the mixed output of a scenario changed" >&2
  failed=1
fi
exit "$failed"
