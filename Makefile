# Entry points for people and CI. Both targets install missing Debian packages first.
PRESET ?= release
JOBS   ?= $(shell nproc)
BUILD  := build/$(PRESET)
# Extra configure options, e.g. CMAKE_FLAGS=-DSTUNTWAY_WERROR=ON (taken by a fresh build).
CMAKE_FLAGS ?=
# BULLET=shared skips building Bullet's static archives (the build then links Debian's
# shared libraries), e.g. on a machine that cannot reach a Debian mirror.
BULLET ?= static

.PHONY: run test build deps configure bench fuzz format install package clean

run: build
	./$(BUILD)/stuntway $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then cmake --preset $(PRESET) $(CMAKE_FLAGS); fi

deps:
	bash scripts/install-deps
ifneq ($(BULLET),shared)
	@# Static Bullet only makes starts faster: a machine that cannot build it still plays.
	@bash scripts/build-bullet $(JOBS) || echo "make deps: no static Bullet (see above); the build links Debian's shared Bullet"
endif

# Installs into PREFIX (default /usr/local): the binary, its data, a desktop entry, an icon.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built from the current build and tried out from a scratch root.
package: build
	bash scripts/ci-package $(BUILD)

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
