# Thin wrapper over the CMake presets; see README.md.
JOBS ?= $(shell nproc)
HOLDFAST := build/release/src/app/holdfast

.PHONY: play test test-sanitize fuzz bench soak deps release clean

deps:
	@./scripts/install-deps.sh

release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# A window on the main menu when a display exists. Without one, a headless run clicks its
# way from the main menu into Level1 (assets/plans/MainMenuToLevel1.json), plays it for
# 30 s and prints the run's report (with no menu video in the way of its clicks). Until the level's build sidebar exists, the waves
# start as soon as a level is ready.
play: release
	@if [ -n "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then $(HOLDFAST) --start-waves; \
	else $(HOLDFAST) --headless --start-waves --ads unavailable --input assets/plans/MainMenuToLevel1.json --report -; fi

test: release
	@ctest --preset release -j $(JOBS)

test-sanitize: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# libFuzzer targets (clang, ASan, UBSan) over the scene loader, the input timeline, the WAV
# and the OBJ readers: FUZZ_SECONDS each (default 5), or FUZZ_RUNS inputs each when given,
# e.g. make fuzz FUZZ_RUNS=1000000. FUZZ_TARGETS picks some of: scene timeline wav obj.
fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)
	@FUZZ_SECONDS="$(FUZZ_SECONDS)" FUZZ_RUNS="$(FUZZ_RUNS)" FUZZ_TARGETS="$(FUZZ_TARGETS)" ./scripts/fuzz.sh

# The render benchmark needs a display; without one it runs under a virtual X server.
BENCH_ARGS := --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
bench: release
	@for b in build/release/bench/bench_*; do \
		[ -x "$$b" ] || continue; \
		if [ "$${b##*/}" = bench_render ] && [ -z "$${DISPLAY:-}" ]; then \
			xvfb-run -a -s "-screen 0 1280x720x24" "$$b" $(BENCH_ARGS); \
		else "$$b" $(BENCH_ARGS); fi; \
	done

# A long simulated Level1 run that must hold its memory; SOAK_SECONDS sets its length.
SOAK_SECONDS ?= 36000
soak: release
	@./scripts/soak.sh $(SOAK_SECONDS)

clean:
	rm -rf build
