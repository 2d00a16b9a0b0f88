# Entry points. Each target installs what is missing, then builds with CMake presets.
.PHONY: all deps build run test test-dev bench fuzz soak format format-check clean

JOBS ?= $(shell nproc)
# WERROR=ON turns compiler warnings into errors, as CI does
WERROR ?= OFF

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake --preset default -DSLASHWAY_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-game.sh

test: build
	@ctest --preset default

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer
test-dev: deps
	@cmake --preset dev -DSLASHWAY_WERROR=$(WERROR) >/dev/null
	@cmake --build --preset dev -j $(JOBS)
	@ctest --preset dev

bench: build
	@cmake --build --preset default -j $(JOBS) --target benchmarks
	@scripts/run-bench.sh

# The save reader under libFuzzer with the sanitizers, for a bounded time (FUZZ_SECONDS)
fuzz: deps
	@$(MAKE) --no-print-directory -C fuzz run SECONDS=$(or $(FUZZ_SECONDS),60)

# Formats the C++ files with .clang-format; format-check only reports what differs
format:
	@scripts/format.sh

format-check:
	@scripts/format.sh --check

# A long bot run (1,000 levels, the order looped) whose memory must stay flat; outside make test
soak: build
	@scripts/soak.sh build/bin/slashway

clean:
	rm -rf build build-dev build-release
