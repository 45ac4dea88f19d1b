# The two user commands: `make run` and `make test`.
# The binaries land in build/tools/tavorin and build/tools/tavorin-replay.
# Missing packages (.ci/packages) are installed first.
BUILD    := build
JOBS     := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-asan fuzz soak install package bench configure check-run check-test check-bench

run: check-run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) --target tavorin -j $(JOBS)
	@./$(BUILD)/tools/tavorin

test: check-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && { ctest --output-on-failure -j $(JOBS); status=$$?; \
	  "$(CURDIR)/tests/support/skip_reasons.sh" Testing/Temporary/LastTest.log; exit $$status; }

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of its own; the first finding stops the run.
ASAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1
ASAN_ENV   := ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1 \
              UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-asan: check-test
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(ASAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(ASAN_FLAGS)" >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && { $(ASAN_ENV) ctest --output-on-failure -j $(JOBS); status=$$?; \
	  "$(CURDIR)/tests/support/skip_reasons.sh" Testing/Temporary/LastTest.log; exit $$status; }

# A bounded libFuzzer run over everything a user types (clang). New inputs
# that widen coverage go to the build's corpus; a failing one is saved there
# as crash-* and belongs in fuzz/corpus as a test case. Inputs reach 8 KB, past
# the largest compiled terminfo entry, and the machine's installed entries
# are seeds beside fuzz/corpus.
FUZZ_MAX_LEN ?= 8192
TERMINFO_SEEDS := $(wildcard /etc/terminfo /lib/terminfo /usr/share/terminfo)
FUZZ_SECONDS ?= 60
FUZZ_FLAGS := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1
fuzz: check-run
	@command -v clang++ >/dev/null || { echo "make fuzz needs clang: apt-get install clang libclang-rt-14-dev"; exit 1; }
	@cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DTAVORIN_FUZZ=ON -DTAVORIN_TESTS=OFF -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" >/dev/null
	@cmake --build $(BUILD)-fuzz --target input_fuzz -j $(JOBS)
	@mkdir -p $(BUILD)-fuzz/corpus
	@cd $(BUILD)-fuzz && ./fuzz/input_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	  -max_len=$(FUZZ_MAX_LEN) -print_final_stats=1 -artifact_prefix=./ corpus $(CURDIR)/fuzz/corpus \
	  $(TERMINFO_SEEDS)

# The random-key soak at full length (make test runs 50,000 keys of it).
SOAK_KEYS ?= 1000000
SOAK_SEED ?= 1
soak: check-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) --target key_soak tavorin-replay -j $(JOBS)
	@$(BUILD)/tests/faults/key_soak $(BUILD)/tools/tavorin-replay --keys $(SOAK_KEYS) --seed $(SOAK_SEED)

# tavorin and tavorin-replay, stripped, with their manual pages, the README,
# copyright and changelog and the bash completion under PREFIX (bin/, share/).
PREFIX ?= /usr/local
install: check-run
	@cmake -S . -B $(BUILD)-install -DCMAKE_BUILD_TYPE=Release -DTAVORIN_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	@cmake --build $(BUILD)-install --target tavorin tavorin-replay tavorin_docs -j $(JOBS)
	@cmake --install $(BUILD)-install --prefix $(PREFIX) --strip

# A Debian package of the same (needs dpkg-dev for its dependencies).
package: check-run
	@cmake -S . -B $(BUILD)-install -DCMAKE_BUILD_TYPE=Release -DTAVORIN_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-install --target tavorin tavorin-replay tavorin_docs -j $(JOBS)
	@cd $(BUILD)-install && cpack -G DEB

check-run:
	@./.ci/install-packages run

check-bench:
	@./.ci/install-packages run test bench

check-test:
	@./.ci/install-packages run test npm

# Figures, not pass or fail; CI does not run them.
bench: check-bench
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BENCH=ON -DTAVORIN_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench --target engine_bench terminal_bench command_line_bench tavorin -j $(JOBS)
	@./$(BUILD)-bench/bench/engine_bench
	@./$(BUILD)-bench/bench/terminal_bench ./$(BUILD)-bench/tools/tavorin
	@./$(BUILD)-bench/bench/command_line_bench ./$(BUILD)-bench/tools/tavorin
