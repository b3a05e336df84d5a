# The two everyday commands: `make run` and `make test`.
BUILD      ?= build
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
DATA_DIR   ?= $(HOME)/Documents/TLR

.PHONY: all deps build program fuzz-build test run bench crashtest clean format

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program and what it delivers (the help table and the user guide,
# which it depends on), without the tests and benchmarks.
program: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tlr

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTLR_FUZZ=ON \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test: build fuzz-build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)

run: program
	@scripts/run-program "$(BUILD)" "$(DATA_DIR)"

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

# Every writing call of every write road stopped once: killed, then failed
# with ENOSPC and with EIO (tests/shell/crash_sweep_test.cpp); a table of
# the figures at the end, a line a road (a road shared out among several
# tests reports a line a part: they are added up).
CRASH_REPORT = $(abspath $(BUILD))/crash-report.txt
crashtest: build
	@rm -f $(CRASH_REPORT)
	@# The roads run straight from the test program, side by side: under
	@# ctest each would be cut at the suite's limit for one test.
	$(BUILD)/tests/test_shell --gtest_list_tests --gtest_filter='Roads/CrashSweepTest.*' | \
	  awk '/^[^ ]/ { suite = $$1 } /^  / { print suite $$1 }' | \
	  TLR_BUILD_DIR=$(abspath $(BUILD)) TLR_CRASH_ALL=1 TLR_CRASH_REPORT=$(CRASH_REPORT) \
	  xargs -P $(JOBS) -I{} $(BUILD)/tests/test_shell --gtest_filter={} --gtest_brief=1; \
	status=$$?; \
	awk -F'\t' 'BEGIN { printf "%-16s %7s %8s %8s %8s %9s %7s %7s\n", "road", "points", \
	  "present", "absent", "else", "told+ran", "closed", "wrong" } \
	  !($$1 in seen) { seen[$$1] = 1; roads[++n] = $$1 } \
	  { for (i = 2; i <= 8; ++i) sum[$$1, i] += $$i } \
	  END { for (r = 1; r <= n; ++r) { road = roads[r]; \
	    printf "%-16s %7d %8d %8d %8d %9d %7d %7d\n", road, sum[road, 2], sum[road, 3], \
	      sum[road, 4], sum[road, 5], sum[road, 6], sum[road, 7], sum[road, 8] } }' \
	  $(CRASH_REPORT); \
	exit $$status

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
