# The two entry points on a fresh Debian machine are `make demo` and `make test`;
# both install what is missing first (as root), then build.
BUILD     ?= build
JOBS      ?= $(shell nproc)
PACKAGES  := cmake g++ make pkg-config libpcre2-dev libutf8proc-dev libgtest-dev \
             libbenchmark-dev python3 nodejs
TARNVEL   := $(BUILD)/tarnvel
EXAMPLE   := examples/Main.java

.PHONY: all deps build test demo clean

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

clean:
	@rm -rf $(BUILD)
