# Entry points for people and CI. Both targets install missing Debian packages first.
PRESET ?= release
JOBS   ?= $(shell nproc)
BUILD  := build/$(PRESET)

.PHONY: run test build deps configure bench fuzz format clean

run: build
	./$(BUILD)/stuntway $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake --preset $(PRESET); fi

deps:
	bash scripts/install-deps

bench: build
	bash scripts/run-benchmarks $(BUILD)

# Every fuzz target for SECONDS each (clang, libFuzzer, ASan and UBSan; build/fuzz).
SECONDS ?= 60
fuzz: deps
	bash scripts/run-fuzz $(SECONDS)

format:
	find platform game frontend apps tests bench tools -name '*.hpp' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
