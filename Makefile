# The two entry points on a fresh Debian machine are `make demo` and `make test`;
# both install what is missing first (as root), then build.
BUILD     ?= build
JOBS      ?= $(shell nproc)
PACKAGES  := cmake g++ make pkg-config libpcre2-dev libutf8proc-dev libgtest-dev \
             libbenchmark-dev python3 nodejs
TARNVEL   := $(BUILD)/tarnvel
EXAMPLE   := examples/Main.java

# The Windows side: cross-built with mingw-w64, tested under Wine. Its
# libraries are built once into $(WIN_BUILD)/deps and reused.
WIN_BUILD    ?= build-windows
WIN_JOBS     ?= $(JOBS)
WIN_PACKAGES := cmake make pkg-config dpkg-dev g++-mingw-w64-x86-64 wine64 googletest
WIN_CMAKE    := -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
                -DTARNVEL_DEPS=$(abspath $(WIN_BUILD))/deps \
                -DCMAKE_CROSSCOMPILING_EMULATOR=$(CURDIR)/.ci/wine-run \
                -DCMAKE_BUILD_TYPE=Release

# The targets that CI runs treat compiler warnings as errors; the others
# build as users would. WERROR=ON or OFF on the command line decides for all.
WERROR ?= OFF
test test-windows: WERROR := ON

.PHONY: all deps build test demo bench fuzz sanitize clean format format-check \
        windows-deps windows test-windows clean-windows

all: build

deps:
	@.ci/install-packages $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DTARNVEL_WERROR=$(WERROR) >/dev/null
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

# Every tracked C++ source as .clang-format lays it out: format-check fails
# on any difference, format rewrites the files.
format-check:
	@.ci/check-format

format:
	@.ci/install-packages clang-format-14
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 -i

clean:
	@rm -rf $(BUILD) build-bench build-fuzz build-asan

windows-deps:
	@.ci/install-packages $(WIN_PACKAGES)
	@JOBS=$(WIN_JOBS) .ci/windows-deps $(WIN_BUILD)/deps

windows: windows-deps
	@cmake -S . -B $(WIN_BUILD) $(WIN_CMAKE) -DTARNVEL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(WIN_BUILD) -j $(WIN_JOBS)
	@.ci/check-imports $(WIN_BUILD)/tarnvel.exe

test-windows: windows
	@.ci/test-windows $(WIN_BUILD) $(WIN_JOBS)

clean-windows:
	@rm -rf $(WIN_BUILD)
