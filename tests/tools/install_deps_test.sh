#!/usr/bin/env bash
# Each build asks only for its own tools: the run step of tools/install-deps.sh lists the
# build tools and ncursesw but no tool of the page, the package or the tests; the web and
# package steps add their own to run's and no test tool; the test step lists them all; the
# README names each test tool.
set -euo pipefail
script="$1/tools/install-deps.sh"
declare -A steps
for step in run web package test; do steps[$step]="$(bash "$script" list "$step")"; done
fail() { echo "FAIL: $*" >&2; exit 1; }
# Whether step $1 installs package $2.
has() { grep -qx "$2" <<<"${steps[$1]}"; }
for package in cmake g++ libncurses-dev; do has run "$package" || fail "run lacks $package"; done
for own in web:emscripten web:python3 package:dpkg-dev package:file; do
  step="${own%%:*}" package="${own#*:}"
  has "$step" "$package" || fail "$step lacks $package"
  ! has run "$package" || fail "run installs $package, which only $step needs"
done
! has web dpkg-dev || fail "web installs dpkg-dev, which only the package needs"
! has package emscripten || fail "package installs emscripten, which only the page needs"
for tool in libgtest-dev libbenchmark-dev tmux golly clang clang-format lintian \
  chromium-headless-shell python3-websocket xvfb; do
  for step in run web package; do
    ! has "$step" "$tool" || fail "$step installs the test tool $tool"
  done
  has test "$tool" || fail "test lacks $tool"
done
# Every step builds on run's, and test takes every other step's.
while read -r package; do
  for step in web package test; do has "$step" "$package" || fail "$step lacks $package of run"; done
done <<<"${steps[run]}"
for step in web package; do
  while read -r package; do
    has test "$package" || fail "test lacks $package of $step"
  done <<<"${steps[$step]}"
done
# The README names every tool the tests need.
readme="$(cat "$1/README.md")"
while read -r package; do
  has run "$package" || [[ "$readme" == *"\`$package\`"* ]] || fail "README.md does not name $package"
done <<<"${steps[test]}"
if bash "$script" nonsense 2>/dev/null; then fail "an unknown step is accepted"; fi
count() { wc -l <<<"${steps[$1]}"; }
echo "install steps split: $(count run) run packages, $(count web) for the page," \
  "$(count package) for the package, $(count test) for testing"
