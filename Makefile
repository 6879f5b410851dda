# lifeforms: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: build run test bench deps clean format install uninstall package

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

test: deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLIFEFORMS_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench: deps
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
package: build
	cmake --build build --target package

deps:
	@bash tools/install-deps.sh

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-bench
