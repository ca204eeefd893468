#!/usr/bin/env bash
# Runs the browser tests against build/web: the tests/web files given (file names, e.g.
# app.test.mjs), or all of them. Files run side by side, one Chromium each, half as many as
# there are cores. Exit 77 (skipped) when the web app has not been built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$root/build/web/index.html" ]; then
  echo "web_test: $root/build/web is not built (make web); skipping the browser tests"
  exit 77
fi
if [ ! -d "$root/tests/web/node_modules/playwright-core" ]; then
  echo "web_test: playwright-core is missing: run scripts/deps.sh" >&2
  exit 1
fi
cd "$root/tests/web"
if [ $# -eq 0 ]; then set -- *.test.mjs; fi
concurrency=$(( $(nproc) / 2 ))
exec node --test --test-concurrency="$(( concurrency > 0 ? concurrency : 1 ))" "$@"
