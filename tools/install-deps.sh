#!/usr/bin/env bash
# Installs the Debian packages the project needs, where this machine lacks them.
#   tools/install-deps.sh run      what building and running the programs needs
#   tools/install-deps.sh web      that, and what building and serving the page needs
#   tools/install-deps.sh package  that of run, and what making the Debian package needs
#   tools/install-deps.sh test     all of these, and what the tests, fuzzers and soaks need
#   tools/install-deps.sh list STEP   prints the packages of a step, one a line
# Each list holds one "package:check" a line; the check is a command that must be
# found, or a file (a path with a slash) that must exist. A package goes into the
# list of the step that first needs it.
set -euo pipefail

run_packages=(
  "cmake:cmake"
  "g++:g++"
  "make:make"
  "libncurses-dev:/usr/include/ncursesw/curses.h"
  # The editor's GIF and PNG pictures.
  "libgif-dev:/usr/include/gif_lib.h"
  "libpng-dev:/usr/include/png.h"
  # The terminal types of direct colour (xterm-direct, tmux-direct) come with ncurses-term.
  "ncurses-term:/usr/share/terminfo/x/xterm-direct"
  # The window front end (--window): SDL2 and zlib to build, console fonts to run.
  "libsdl2-dev:/usr/include/SDL2/SDL.h"
  "zlib1g-dev:/usr/include/zlib.h"
  "console-setup-linux:/usr/share/consolefonts/Uni2-VGA16.psf.gz"
  "unifont:/usr/share/unifont/unifont.hex"
)

# make web: the browser version built with Emscripten; make serve-web serves it.
web_packages=(
  "emscripten:em++"
  "python3:python3"
)

# make package: dpkg-shlibdeps works out the package's Depends, of the files that file
# finds to be programs.
package_packages=(
  "dpkg-dev:dpkg-shlibdeps"
  "file:file"
)

test_packages=(
  "libgtest-dev:/usr/include/gtest/gtest.h"
  "libbenchmark-dev:/usr/include/benchmark/benchmark.h"
  "tmux:tmux"
  "golly:bgolly"
  "clang:clang++"
  # The format check of .ci/run and make format.
  "clang-format:clang-format"
  # Xvfb tests the window without a screen.
  "xvfb:xvfb-run"
  # make bench counts the window's sleeps at the main menu.
  "strace:strace"
  "xauth:xauth"
  # The package test checks the package with Debian's checker.
  "lintian:lintian"
  # The browser version's tests in a headless browser.
  "chromium-headless-shell:chromium-headless-shell"
  "python3-websocket:/usr/lib/python3/dist-packages/websocket/__init__.py"
)

listing=false
if [ "${1:-}" = list ]; then
  listing=true
  shift
fi
step="${1:-run}"
case "$step" in
  run) wanted=("${run_packages[@]}") ;;
  web) wanted=("${run_packages[@]}" "${web_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" "${package_packages[@]}") ;;
  test)
    wanted=("${run_packages[@]}" "${web_packages[@]}" "${package_packages[@]}"
      "${test_packages[@]}")
    ;;
  *)
    echo "usage: $0 [list] run|web|package|test" >&2
    exit 2
    ;;
esac

if $listing; then
  for entry in "${wanted[@]}"; do echo "${entry%%:*}"; done
  exit 0
fi

present() {
  local check="$1"
  if [[ "$check" == */* ]]; then
    # Terminal types may sit under /lib/terminfo instead.
    [ -e "$check" ] || [ -e "${check/#\/usr\/share\/terminfo//lib/terminfo}" ]
  else
    command -v "$check" >/dev/null
  fi
}

missing=()
for entry in "${wanted[@]}"; do
  package="${entry%%:*}"
  check="${entry#*:}"
  # ncursesw headers may sit in the plain include folder.
  if [ "$package" = libncurses-dev ] && [ -e /usr/include/ncurses.h ]; then continue; fi
  present "$check" || missing+=("$package")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "lifeforms needs these Debian packages: ${missing[*]}" >&2
    echo "install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  for package in "${missing[@]}"; do
    apt-get install -y -qq "$package" >/dev/null
  done
fi

# libFuzzer comes with the clang runtime of clang's own version, only recommended by it.
if [ "$step" = test ] && ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1; then
  version="$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n 1)"
  if [ "$(id -u)" -ne 0 ]; then
    echo "the fuzzers need: sudo apt-get install libclang-rt-$version-dev" >&2
    exit 1
  fi
  apt-get install -y -qq "libclang-rt-$version-dev" >/dev/null
fi
