# lifeforms: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_TYPE ?= RelWithDebInfo

.PHONY: build run run-dir test test-steps soak fuzz bench deps deps-web deps-package deps-test clean format format-check install uninstall package web web-page serve-web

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
run: build run-dir
	cd $(RUN_DIR) && ./lifeforms $(ARGS)

# The program's own rule: only a folder without LINK is filled, so that a
# file missing from a folder in use is reported rather than brought back
# from the starter files beside the player's own.
RUN_DIR ?= run
# The programs' folder, as seen from RUN_DIR.
RUN_BUILD ?= ../build
run-dir:
	@mkdir -p $(RUN_DIR)
	@if [ ! -e $(RUN_DIR)/LINK ]; then \
	  for f in data/*; do [ -e "$(RUN_DIR)/$$(basename $$f)" ] || cp "$$f" $(RUN_DIR)/; done; fi
	@cd $(RUN_DIR) && ln -sf $(RUN_BUILD)/lifeforms lifeforms && \
	  if [ -e $(RUN_BUILD)/EDITOR ]; then ln -sf $(RUN_BUILD)/EDITOR EDITOR; fi

# make test fails, naming them, when a process it started (a tmux server, a
# browser, Xvfb, a web server, one of the programs) is still running at its end.
test: deps-test
	@python3 tools/no_leftovers.py $(MAKE) --no-print-directory test-steps

test-steps:
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DLIFEFORMS_SANITIZE=ON >/dev/null
	cmake --build build-test -j $(JOBS)
	@$(MAKE) --no-print-directory web-page FONT_BUILD=build-test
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
	@# The browser version's figures, where a page has been built (make web).
	@if [ -e build-web/lifeforms.js ] && command -v chromium-headless-shell >/dev/null; then \
	  /usr/bin/python3 bench/web_bench.py build-web; fi

# make install [PREFIX=/usr/local] [DESTDIR=...]; make uninstall removes what it put in place.
# The list of installed files is kept apart, as make package rewrites CMake's own.
PREFIX ?= /usr/local
install: build
	cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt build/installed-files.txt

uninstall:
	cmake -DMANIFEST=build/installed-files.txt -P cmake/uninstall.cmake

# A Debian package, build/lifeforms_VERSION_ARCH.deb.
package: deps-package build
	cmake --build build --target package

# Running needs the build tools, ncursesw and the picture libraries; the page, the package
# and the tests each add their own tools, and testing takes all of them.
deps:
	@bash tools/install-deps.sh run

deps-web:
	@bash tools/install-deps.sh web

deps-package:
	@bash tools/install-deps.sh package

deps-test:
	@bash tools/install-deps.sh test

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# Fails, naming each place, when clang-format would change a file.
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-bench build-fuzz build-emscripten build-web

# The browser version, a static folder build-web/ (index.html and the files it
# loads) for any web server; make serve-web serves it on localhost:8000.
# The console font is packed by make_web_font of a desktop build (FONT_BUILD).
WEB_PORT ?= 8000
FONT_BUILD ?= build
web: deps-web
	cmake -S . -B $(FONT_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLIFEFORMS_TESTS=OFF >/dev/null
	cmake --build $(FONT_BUILD) -j $(JOBS) --target make_web_font make_icon make_first_screen
	@$(MAKE) --no-print-directory web-page FONT_BUILD=$(FONT_BUILD)

# The page alone, once a desktop build has its font tool. The font file is
# replaced only when it changes, so that the module is not linked again for nothing.
web-page:
	@mkdir -p build-emscripten
	ASAN_OPTIONS=detect_leaks=0 $(FONT_BUILD)/make_web_font build-emscripten/textmode.font.made
	@cmp -s build-emscripten/textmode.font.made build-emscripten/textmode.font || \
	  cp build-emscripten/textmode.font.made build-emscripten/textmode.font
	ASAN_OPTIONS=detect_leaks=0 $(FONT_BUILD)/make_icon --page art build-emscripten/icons.made
	@for icon in icon-192.png icon-512.png; do cmp -s build-emscripten/icons.made/$$icon \
	  build-emscripten/icons/$$icon || { mkdir -p build-emscripten/icons && \
	  cp build-emscripten/icons.made/$$icon build-emscripten/icons/; }; done
	ASAN_OPTIONS=detect_leaks=0 $(FONT_BUILD)/make_first_screen build-emscripten/textmode.font data \
	  build-emscripten/first-screen.json.made
	@cmp -s build-emscripten/first-screen.json.made build-emscripten/first-screen.json || \
	  cp build-emscripten/first-screen.json.made build-emscripten/first-screen.json
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release \
	  -DLIFEFORMS_WEB=ON -DLIFEFORMS_WEB_FONT=$(CURDIR)/build-emscripten/textmode.font \
	  -DLIFEFORMS_WEB_ICONS=$(CURDIR)/build-emscripten/icons \
	  -DLIFEFORMS_WEB_FIRST_SCREEN=$(CURDIR)/build-emscripten/first-screen.json \
	  -DLIFEFORMS_WEB_OUT=$(CURDIR)/build-web >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-emscripten -j $(JOBS)

# The page's gzip copies go to a browser that takes them. HOST=0.0.0.0 serves the
# network; a HOST from the environment (zsh sets one) is not taken.
ifneq ($(origin HOST),command line)
HOST := 127.0.0.1
endif
serve-web: web
	python3 tools/serve_web.py build-web $(HOST) $(WEB_PORT)
