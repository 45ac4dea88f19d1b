# The two user commands: `make run` and `make test`.
BUILD    := build
RUN_PKGS := cmake g++ make libncurses-dev
TEST_PKGS := $(RUN_PKGS) libgtest-dev libbenchmark-dev libicu-dev hebcal tmux
JOBS     := $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test bench configure check-run check-test

run: check-run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) --target tavorin -j $(JOBS)
	@./$(BUILD)/tavorin

test: check-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

check-run:
	@./.ci/missing-packages $(RUN_PKGS)

check-test:
	@./.ci/missing-packages $(TEST_PKGS)

# Figures, not pass or fail; CI does not run them.
bench: check-test
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTAVORIN_BENCH=ON -DTAVORIN_TESTS=OFF >/dev/null
	@cmake --build $(BUILD)-bench --target engine_bench -j $(JOBS)
	@./$(BUILD)-bench/bench/engine_bench
