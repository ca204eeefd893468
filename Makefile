# make run · make test · make bench — thin wrappers over the CMake presets and scripts/.
JOBS ?= $(shell nproc)
HTTPS ?= 0
# Over HTTPS the app is for a phone on the same network: every address is served.
HOST ?= $(if $(filter 1,$(HTTPS)),0.0.0.0,127.0.0.1)
PORT ?= 8080
# make repeat-tests: how many runs of the browser tests, and whether under load.
RUNS ?= 10
LOAD ?= 0

.PHONY: all deps build web run demo test repeat-tests test-asan test-armv7 fuzz bench clean

all: build

deps:
	@bash scripts/deps.sh

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

# The web app, staged in build/web (it takes the sounds of the native build).
web: build
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

# The scenario player on a demo of the menu and call scenes, printing its trace.
demo: build
	@build/debug/callstage-sim tests/scenarios/demo.scenario

# The web app, served on http://$(HOST):$(PORT)/ (HTTPS=1: https, self-signed).
run: web
	@HOST=$(HOST) PORT=$(PORT) HTTPS=$(HTTPS) scripts/serve

test: build web
	@ctest --preset debug -j $(JOBS)

# The browser tests RUNS times, with LOAD=1 under a CPU load the script makes and stops.
repeat-tests: build web
	@bash scripts/repeat_tests.sh $(RUNS) $(if $(filter 1,$(LOAD)),--load)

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
	@JOBS=$(JOBS) bash scripts/fuzz.sh

# Release benchmarks, the web app's figures and the ARMv7 build's (emulated) in one table
# with their budgets; fails when a budget is missed.
bench: deps web
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@cmake --preset armv7-release >/dev/null
	@cmake --build --preset armv7-release -j $(JOBS)
	@bash scripts/bench.sh

clean:
	rm -rf build
