#!/usr/bin/env bash
# The include check on small trees: each case adds files to an otherwise clean tree and
# expects the check to pass (no expected text) or to fail with a line holding the text.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check_includes.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# case name | files, as PATH=INCLUDED[,INCLUDED...] separated by spaces | expected text
cases='
a downward include passes|engine/a.h=base/b.h base/b.h=|
an include of its own folder passes|base/a.h=base/b.h base/b.h=|
an upward include fails|base/a.h=engine/b.h engine/b.h=|base/a.h:1: includes "engine/b.h", which base/ may not include
the interfaces may not include the engine|platform/a.h=engine/b.h engine/b.h=|platform/a.h:1: includes "engine/b.h"
one subsystem may not include another|call/a.cpp=ads/b.h ads/b.h=|call/a.cpp:1: includes "ads/b.h", which call/ may not include
a folder without a rule fails|extra/a.h=|the folder extra/ has no include rule
headers that include each other fail|base/a.h=base/b.h base/b.h=base/a.h|includes go round in a cycle
'

failed=0
while IFS='|' read -r name files expected; do
  [[ -z "$name" ]] && continue
  tree="$work/$(tr ' ' _ <<<"$name")"
  for file in $files; do
    path="${file%%=*}"
    mkdir -p "$tree/$(dirname "$path")"
    : >"$tree/$path"
    IFS=',' read -ra included <<<"${file#*=}"
    for header in "${included[@]}"; do echo "#include \"$header\"" >>"$tree/$path"; done
  done
  status=0
  output="$(bash "$check" "$tree" 2>&1)" || status=$?
  if [[ -z "$expected" && $status -ne 0 ]]; then
    echo "FAIL: $name: the check failed: $output"
    failed=1
  elif [[ -n "$expected" && ($status -eq 0 || "$output" != *"$expected"*) ]]; then
    echo "FAIL: $name: expected a failure with '$expected', got status $status: $output"
    failed=1
  fi
done <<<"$cases"
exit $failed
