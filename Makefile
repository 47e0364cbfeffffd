# Front doors. Each first installs what is missing (scripts/install-deps.sh).
BUILD ?= build
BENCH_BUILD ?= build-bench
RELEASE_BUILD ?= build-release
JOBS ?= $(shell nproc)
# ccache, where present, makes rebuilds and builds of other checkouts cheap; paths
# below the checkout are cached relative to it.
CMAKE_LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
# A warning fails the build of this checkout (WERROR=OFF to look past one). The
# benchmarks are built with the tests, so that they keep building; `make bench` runs them.
WERROR ?= ON
CONFIGURE := cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_LAUNCHER) -DBRAINHOP_WERROR=$(WERROR) -DBRAINHOP_BUILD_BENCH=ON

.PHONY: run test build lint bench durability package gallery fuzz deps format clean screenshots

deps:
	./scripts/install-deps.sh

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# The app alone: neither the tools nor the tests nor the benchmarks.
run: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target brainhop
	./$(BUILD)/src/brainhop

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	./scripts/lint.sh $(BUILD) $(JOBS)

# qmllint over the QML module, clang-tidy over the project's own C++ and a format
# check; any finding fails. Needs a configured $(BUILD) (its compile commands).
lint: build
	./scripts/lint.sh $(BUILD) $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER) -DBRAINHOP_BUILD_BENCH=ON -DBRAINHOP_BUILD_TESTS=OFF
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	cmake --build $(BENCH_BUILD) --target run_benchmarks

# Kills a process that is saving attempts 200 times at random moments and checks
# the stored history after each kill (CTest runs 20 kills).
durability: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target tst_durability
	BRAINHOP_DURABILITY_KILLS=200 QTEST_FUNCTION_TIMEOUT=3600000 ./$(BUILD)/tests/durability/tst_durability

package: deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_LAUNCHER) -DBRAINHOP_BUILD_TESTS=OFF -DBRAINHOP_BUILD_BENCH=OFF
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	cd $(RELEASE_BUILD) && cpack -G DEB

gallery: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target brainhop_gallery
	./$(BUILD)/tools/gallery/brainhop_gallery $(BUILD)/gallery

# Fuzzes the JSON readers and the checker for FUZZ_SECONDS (clang, libFuzzer, ASan, UBSan).
FUZZ_SECONDS ?= 600
fuzz: deps
	./fuzz/run.sh $(FUZZ_SECONDS)

screenshots: build
	./scripts/screenshots.sh $(BUILD)

format:
	find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
