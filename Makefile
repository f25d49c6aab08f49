# The two entry points on a fresh Debian machine are `make demo` and `make test`;
# both install what is missing first (as root), then build.
BUILD     ?= build
JOBS      ?= $(shell nproc)
PACKAGES  := cmake g++ make pkg-config libpcre2-dev libutf8proc-dev libgtest-dev \
             libbenchmark-dev python3 nodejs
TARNVEL   := $(BUILD)/tarnvel
EXAMPLE   := examples/Main.java

.PHONY: all deps build test demo bench fuzz sanitize clean

all: build

deps:
	@.ci/install-packages $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo: build
	@$(TARNVEL) translate $(EXAMPLE) --from java --to python
	@$(TARNVEL) translate $(EXAMPLE) --from java --to javascript

# Benchmarks: engine throughput, each stage alone, and whole-process figures.
bench: deps
	@.ci/install-packages time
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTARNVEL_BENCH=ON -DTARNVEL_TESTS=OFF >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@build-bench/bench/EngineBench
	@build-bench/bench/StagesBench
	@bench/process-figures build-bench

# libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer.
fuzz: deps
	@.ci/fuzz

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@.ci/sanitize

clean:
	@rm -rf $(BUILD) build-bench build-fuzz build-asan
