# Entry points: `make play` runs the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: deps play test bench asan-test tsan-test check-content fuzz format clean

deps:
	@scripts/install-deps

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target torvask
	build/release/app/torvask

test: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

bench: deps
	cmake --preset release -DTORVASK_BENCH=ON
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

tsan-test: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

check-content: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS) --target check-content
	build/debug/tools/check-content content

fuzz: deps
	tests/fuzz/run-save-reader
	tests/fuzz/run-nav-mesh
	tests/fuzz/run-sound-decoder

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
