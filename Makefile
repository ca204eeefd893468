# make run · make test · make bench — thin wrappers over the CMake presets and scripts/.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test test-asan test-armv7 fuzz bench clean

all: build

deps:
	@bash scripts/deps.sh

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# The scenario player on a demo of the menu and call scenes, printing its trace.
run: build
	@build/debug/callstage-sim tests/scenarios/demo.scenario

test: build
	@ctest --preset debug -j $(JOBS)

test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The native core and its tests cross-built for 32-bit ARM, run under qemu-arm.
test-armv7: deps
	@cmake --preset armv7 >/dev/null
	@cmake --build --preset armv7 -j $(JOBS)
	@ctest --preset armv7 -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS (default 60).
fuzz: deps
	@bash scripts/fuzz.sh

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bash scripts/bench.sh

clean:
	rm -rf build
