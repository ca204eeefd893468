#!/usr/bin/env bash
# Installs what the build and the tests need, only what is missing (Debian packages).
# Safe to run again: it does nothing when everything is there.
set -euo pipefail

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

packages=(
  cmake ninja-build g++ pkg-config make
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libeigen3-dev libsndfile1-dev libstb-dev librsvg2-bin openssl
  valgrind clang-14 libclang-rt-14-dev
)
# The store's durability test watches the order of its system calls.
packages+=(strace)
# The spectrum benchmark's reference (FFTW is linked into that benchmark only).
packages+=(libfftw3-dev)
# The web app and its browser tests: Emscripten, Chromium, node (npm only where node lacks it).
packages+=(emscripten chromium nodejs python3)
# The page's scripts and style sheet are minified when the web app is staged.
packages+=(esbuild)
if ! command -v npm >/dev/null; then packages+=(npm); fi
# The 32-bit ARM cross build: compiler, emulator and the target's libraries (multiarch).
packages+=(g++-arm-linux-gnueabihf qemu-user libsndfile1-dev:armhf)
# Its benchmarks (make bench, emulated).
packages+=(libbenchmark-dev:armhf libfftw3-dev:armhf)
if ! dpkg --print-foreign-architectures | grep -qx armhf; then
  echo "deps: adding the armhf architecture"
  $sudo dpkg --add-architecture armhf
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "deps: installing ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, playwright-core, and axe-core, at the versions tests/web/package-lock.json
# pins: installed again whenever the lock file differs from the one they were installed from
# (kept as a stamp in node_modules).
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
stamp="$web_tests/node_modules/.installed-package-lock.json"
if ! cmp -s "$web_tests/package-lock.json" "$stamp" || [ ! -d "$web_tests/node_modules/playwright-core" ] ||
   [ ! -d "$web_tests/node_modules/axe-core" ]; then
  echo "deps: installing the browser tests' node modules (tests/web/package-lock.json)"
  (cd "$web_tests" && npm ci --no-audit --no-fund --silent)
  cp "$web_tests/package-lock.json" "$stamp"
fi
