# The two user commands: `make run` and `make test`.
BUILD    := build
RUN_PKGS := cmake g++ make libncurses-dev
TEST_PKGS := $(RUN_PKGS) libgtest-dev libbenchmark-dev libicu-dev hebcal tmux
JOBS     := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test test-asan fuzz soak install bench configure check-run check-test

run: check-run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) --target tavorin -j $(JOBS)
	@./$(BUILD)/tavorin

test: check-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# in a build of its own; the first finding stops the run.
ASAN_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1
ASAN_ENV   := ASAN_OPTIONS=halt_on_error=1:abort_on_error=0:detect_leaks=1 \
              UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-asan: check-test
	@cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="$(ASAN_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(ASAN_FLAGS)" >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && $(ASAN_ENV) ctest --output-on-failure -j $(JOBS)

check-run:
	@./.ci/missing-packages $(RUN_PKGS)

check-test:
	@./.ci/missing-packages $(TEST_PKGS)

# Figures, not pass or fail; CI does not run them.
bench: check-test
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BENCH=ON -DTAVORIN_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench --target engine_bench terminal_bench tavorin -j $(JOBS)
	@./$(BUILD)-bench/bench/engine_bench
	@./$(BUILD)-bench/bench/terminal_bench ./$(BUILD)-bench/screens/tavorin
