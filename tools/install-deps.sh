#!/usr/bin/env bash
# Installs what building and testing need, where this machine lacks it.
set -euo pipefail

missing=()
have_header() { [ -e "$1" ]; }
command -v cmake >/dev/null || missing+=(cmake)
command -v g++ >/dev/null || missing+=(g++)
command -v tmux >/dev/null || missing+=(tmux)
command -v python3 >/dev/null || missing+=(python3)
have_header /usr/include/ncursesw/curses.h || have_header /usr/include/ncurses.h || missing+=(libncurses-dev)
# The editor's GIF and PNG pictures.
have_header /usr/include/gif_lib.h || missing+=(libgif-dev)
have_header /usr/include/png.h || missing+=(libpng-dev)
have_header /usr/include/gtest/gtest.h || missing+=(libgtest-dev)
have_header /usr/include/benchmark/benchmark.h || missing+=(libbenchmark-dev)
# The terminal types of direct colour (xterm-direct, tmux-direct) come with ncurses-term.
[ -e /usr/share/terminfo/x/xterm-direct ] || [ -e /lib/terminfo/x/xterm-direct ] || missing+=(ncurses-term)
command -v bgolly >/dev/null || missing+=(golly)
# make package and its test: dpkg-shlibdeps works out the package's Depends.
command -v dpkg-shlibdeps >/dev/null || missing+=(dpkg-dev)
# The window front end (--window): SDL2 and zlib to build, console fonts to run;
# Xvfb to test it without a screen.
have_header /usr/include/SDL2/SDL.h || missing+=(libsdl2-dev)
have_header /usr/include/zlib.h || missing+=(zlib1g-dev)
[ -e /usr/share/consolefonts/Uni2-VGA16.psf.gz ] || missing+=(console-setup-linux)
[ -e /usr/share/unifont/unifont.hex ] || missing+=(unifont)
command -v xvfb-run >/dev/null || missing+=(xvfb)
command -v xauth >/dev/null || missing+=(xauth)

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
