#!/usr/bin/env bash
# Runs the browser tests (tests/web) against build/web. Exit 77 (skipped) when the web app
# has not been built.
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
exec node --test --test-concurrency=3 app.test.mjs page.test.mjs layout.test.mjs legibility.test.mjs accessibility.test.mjs caller.test.mjs pictures.test.mjs
