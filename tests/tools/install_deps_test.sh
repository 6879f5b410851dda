#!/usr/bin/env bash
# Running needs only what running needs: the run step of tools/install-deps.sh lists the
# build tools and ncursesw but no test tool, and the test step lists both; the
# README names each test tool.
set -euo pipefail
script="$1/tools/install-deps.sh"
run="$(bash "$script" list run)"
test="$(bash "$script" list test)"
fail() { echo "FAIL: $*" >&2; exit 1; }
for package in cmake g++ libncurses-dev; do
  grep -qx "$package" <<<"$run" || fail "run lacks $package"
done
for package in libgtest-dev libbenchmark-dev tmux golly clang clang-format python3; do
  ! grep -qx "$package" <<<"$run" || fail "run installs the test tool $package"
  grep -qx "$package" <<<"$test" || fail "test lacks $package"
done
while read -r package; do
  grep -qx "$package" <<<"$test" || fail "test lacks $package of run"
done <<<"$run"
# The README names every tool the tests need.
readme="$(cat "$1/README.md")"
while read -r package; do
  grep -qx "$package" <<<"$run" || [[ "$readme" == *"\`$package\`"* ]] || fail "README.md does not name $package"
done <<<"$test"
if bash "$script" nonsense 2>/dev/null; then fail "an unknown step is accepted"; fi
echo "install steps split: $(wc -l <<<"$run") run packages, $(wc -l <<<"$test") for testing"
