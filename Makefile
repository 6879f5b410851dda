# lifeforms: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: build run test soak fuzz bench deps deps-test clean format format-check install uninstall package

# Long runs of the soak, the kill points and the fuzzers (make soak).
SOAK_KEYS ?= 1000000
FUZZ_RUNS ?= 10000000
FUZZ_JOBS ?= 4

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLIFEFORMS_TESTS=OFF >/dev/null
	cmake --build build -j $(JOBS)

# run/ is the program's own directory: it gets a copy of data/ on first use,
# and the two programs side by side, so that each finds the other as ./NAME.
# ARGS go to the program: `make run ARGS=--window` opens a window.
run: build
	@mkdir -p run
	@for f in data/*; do [ -e "run/$$(basename $$f)" ] || cp "$$f" run/; done
	@ln -sf ../build/lifeforms run/lifeforms
	@if [ -e build/EDITOR ]; then ln -sf ../build/EDITOR run/EDITOR; fi
	cd run && ./lifeforms $(ARGS)

test: deps-test
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLIFEFORMS_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz FUZZ_RUNS=20000

# The fuzz targets, built with clang and libFuzzer, each run for FUZZ_RUNS inputs.
fuzz: deps-test
	CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLIFEFORMS_TESTS=OFF -DLIFEFORMS_FUZZ=ON >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	bash tests/fuzz/run_fuzz.sh $(CURDIR)/build-fuzz $(CURDIR) $(FUZZ_RUNS) $(FUZZ_JOBS)

soak: deps-test
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLIFEFORMS_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	LIFEFORMS_SOAK_KEYS=$(SOAK_KEYS) build-test/tests/scenario_soak_test
	build-test/tests/scenario_file_change_test
	@$(MAKE) --no-print-directory fuzz FUZZ_RUNS=$(FUZZ_RUNS)

bench: deps-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DLIFEFORMS_TESTS=OFF -DLIFEFORMS_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS)
	@for b in build-bench/bench/bench_*; do \
	  case $$b in *window*) xvfb-run -a -s "-screen 0 1920x1080x24" $$b ;; *) $$b ;; esac; done
	@bash bench/idle_cpu.sh build-bench/lifeforms .

# make install [PREFIX=/usr/local] [DESTDIR=...]; make uninstall removes what it put in place.
# The list of installed files is kept apart, as make package rewrites CMake's own.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt build/installed-files.txt

uninstall:
	cmake -DMANIFEST=build/installed-files.txt -P cmake/uninstall.cmake

# A Debian package, build/lifeforms_VERSION_ARCH.deb.
package: deps-test build
	cmake --build build --target package

# Running needs the build tools, ncursesw and the picture libraries; testing adds its own tools.
deps:
	@bash tools/install-deps.sh run

deps-test:
	@bash tools/install-deps.sh test

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming each place, when clang-format would change a file.
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-bench build-fuzz
