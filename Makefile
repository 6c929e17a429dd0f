# Entry points: make run, make test, make bench, make fuzz.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench bench-quality fuzz clean format install deb

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/brisquill

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j 2

# Honours DESTDIR for staged installs. The prefix is configured into the build so the
# library folder and the data folder's place match it.
install: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS) --target brisquill brisquill-tool brisquill-plugin-runner brisquillmm SortLines
	cmake --install $(BUILD)

# A binary package for Debian 12 from this build (CPack's DEB generator), checked by lintian.
deb: build
	rm -rf $(BUILD)/packages
	cd $(BUILD) && LC_ALL=C.UTF-8 cpack -G DEB # names as UTF-8
	lintian $(BUILD)/packages/brisquill_*.deb

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	./scripts/run-benchmarks $(BUILD)

# Not part of `test` or `bench`: the code page detector against enca and uchardet
# on samples of the Russian manual pages (a few minutes; SAMPLES per length).
SAMPLES ?= 60
bench-quality: configure
	cmake --build $(BUILD) -j $(JOBS) --target brisquill-tool
	python3 bench/codepage_quality.py $(BUILD) --samples $(SAMPLES)

# Not part of `test`. A clang build of its own (only the core and fuzz/, under ASan and
# UBSan), then every fuzz target runs for FUZZ_SECONDS seconds.
# `deps` brings clang and the libFuzzer runtime.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DBRISQUILL_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	./fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
