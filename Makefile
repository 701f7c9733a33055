# Thin wrapper over the CMake presets. `make play` and `make test` set up whatever is missing first.
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DCROPFIRE_WERROR=ON,)

.PHONY: setup play test test-asan build release bench balance fuzz format clean

setup:
	@bash scripts/setup

build: setup
	cmake --preset debug $(WERROR) >/dev/null
	cmake --build --preset debug -j $(JOBS)

release: setup
	cmake --preset release $(WERROR) >/dev/null
	cmake --build --preset release -j $(JOBS)

play: release
	./build/release/apps/cropfire/cropfire $(ARGS)

test: build
	ctest --preset debug -j $(JOBS)

test-asan: setup
	cmake --preset asan $(WERROR) >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The loaders' fuzz targets for SECONDS seconds each (clang; not part of `make test`).
SECONDS ?= 60
fuzz:
	@bash scripts/setup fuzz
	@bash scripts/fuzz $(SECONDS)

# Every level RUNS times with the bot, one process per core: build/balance/balance.csv and .png.
RUNS ?= 5
balance: release
	/usr/bin/python3 tools/balance/balance.py --runs $(RUNS) $(ARGS)

bench: release
	./build/release/bench/cropfire_bench $(ARGS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
