# The two everyday commands: `make run` and `make test`. Each installs what
# is missing, configures and builds before doing its job.

BUILD      ?= build
JOBS       ?= 2
GENERATOR  ?= Ninja
CMAKE_ARGS ?=

# Paths relative to the checkout, so every clone and worktree shares the
# compiler cache.
export CCACHE_BASEDIR ?= $(CURDIR)

configure = cmake -S . -B $(1) -G $(GENERATOR) -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
	-DCMAKE_C_COMPILER_LAUNCHER=ccache $(CMAKE_ARGS) $(2)

.PHONY: deps build run test test-asan check-odr deb fuzz clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@$(call configure,$(BUILD),) >/dev/null
	cmake --build $(BUILD) -j$(JOBS)

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo "make run: no display to show Falvor on; 'make demo' runs it on a virtual display and saves screenshots"; \
		exit 1; fi
	$(BUILD)/bin/falvor

# A scripted tour on a virtual display; its screenshots go to docs/demo.
.PHONY: demo
demo: build
	@bash scripts/install-deps.sh xvfb xdotool imagemagick openbox poppler-utils
	bash scripts/demo.sh $(BUILD) docs/demo

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS) --timeout 300

# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer,
# and with clang, so the tree keeps building with both compilers.
test-asan: deps
	@$(call configure,build-asan,-DFALVOR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) >/dev/null
	cmake --build build-asan -j$(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
		ctest --output-on-failure -j$(JOBS) --timeout 600

# Everything built with GCC's link-time optimisation, unoptimised: a
# one-definition-rule break (two different types of one name in one
# program) fails the build.
check-odr: deps
	@$(call configure,build-odr,-DFALVOR_CHECK_ODR=ON -DCMAKE_BUILD_TYPE=None \
		-DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++) >/dev/null
	cmake --build build-odr -j$(JOBS)

# The Debian package falvor_<version>_<arch>.deb, written here; install it
# with `sudo apt install ./falvor_*.deb`.
deb: build
	cd $(BUILD) && cpack -G DEB -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)

# Each libFuzzer target of tests/fuzz for FUZZ_SECONDS, one at a time, with
# clang and the sanitizers in build-fuzz; FUZZ_TARGETS picks some.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= $(patsubst tests/fuzz/fuzz_%.cpp,%,$(wildcard tests/fuzz/fuzz_*.cpp))
fuzz: deps
	@$(call configure,build-fuzz,-DFALVOR_SANITIZE=ON -DFALVOR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) >/dev/null
	cmake --build build-fuzz -j$(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	bash scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) build-asan build-odr build-fuzz

# Not a test: opening a 500,000-message packet against reading it once,
# a packet of every conference, and unpacking and opening it zipped.
.PHONY: bench-open
bench-open: build
	@bash scripts/install-deps.sh libdeflate-tools
	cmake --build $(BUILD) --target open_bench
	$(BUILD)/bin/open_bench 3 500000

# Not a test: runs every benchmark below and prints one table of our
# figures, the peers' from the same run, the goals and whether each is met.
.PHONY: bench
bench: build
	@bash scripts/install-deps.sh hunspell hunspell-en-us libdeflate-tools
	cmake --build $(BUILD) --target open_bench read_bench speller_bench search_bench
	bash bench/run_all.sh $(BUILD)

# Not a test: times UnZip.Exe against libdeflate-gunzip and Info-ZIP unzip
# on a ~190 MB archive.
.PHONY: bench-unzip
bench-unzip: build
	@bash scripts/install-deps.sh libdeflate-tools
	bash bench/unzip/run.sh $(BUILD)

# Not a test: spell checks 50,000 words against ORVDICT and reports the time
# per word and the memory the speller keeps.
.PHONY: bench-speller
bench-speller: build
	@bash scripts/install-deps.sh hunspell hunspell-en-us
	cmake --build $(BUILD) --target speller_bench
	$(BUILD)/bin/speller_bench $(BUILD)/bin/ORVDICT

# Not a test: searches the 500,000-message packet for a string of its last
# message and for one found nowhere, against grep -c -i -F over the same
# MESSAGES.DAT, and reports the ratio and the memory the search takes.
.PHONY: bench-search
bench-search: build
	cmake --build $(BUILD) --target search_bench
	$(BUILD)/bin/search_bench

# Not a test: steps a read window through 10,000 messages of a generated
# 50,000-message packet, headless, and reports the time per step, the bytes
# read per step and the peak memory.
.PHONY: bench-read
bench-read: build
	cmake --build $(BUILD) --target read_bench
	$(BUILD)/bin/read_bench
