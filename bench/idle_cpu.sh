#!/usr/bin/env bash
# CPU use and wake-ups of `lifeforms --window` while it waits for a key at
# the main menu, over 10 seconds (and its sleeps over 10 more), on a display of its own (Xvfb). It must
# sleep, not spin: it wakes only for the cursor's phases (7.5 a second).
# Args: path of the lifeforms binary, source dir.
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")
if ! command -v strace >/dev/null; then
  echo "idle_cpu: strace is missing (Debian package strace)" >&2
  exit 1
fi
if ! command -v xvfb-run >/dev/null; then
  echo "idle_cpu: xvfb-run is missing (Debian package xvfb)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$source_dir"/data/* "$work"/
# A return start: straight to the main menu, which waits for a key.
printf ' 1             1             0 \r\n\x1a' >"$work/LINK"
cat >"$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
cd "$1"
SDL_AUDIODRIVER=dummy "$2" --window &
pid=$!
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Every time one of its threads went to sleep and woke again.
wakes() { cat /proc/"$pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
hz=$(getconf CLK_TCK)
before=$(ticks)
woken=$(wakes)
sleep 10
after=$(ticks)
woken=$(($(wakes) - woken))
# The sleeps with a time limit, each of which ends in a wake-up; the waits
# without one are for the display's answer to a drawing just sent.
timeout -s INT 10 strace -f -qq -p "$pid" -e trace=poll,ppoll,select,pselect6,epoll_wait,nanosleep,clock_nanosleep -o "$1/sleeps" 2>/dev/null || true
timed=$(grep -Ev ', -1\)|NULL, NULL|, 0\) ' "$1/sleeps" | grep -Ec 'poll|select|sleep' || true)
kill -INT "$pid"
# Ctrl-C ends it at once: the signal wakes the wait.
start=$(date +%s%N)
wait "$pid" || true
ended=$((($(date +%s%N) - start) / 1000000))
awk -v t=$((after - before)) -v hz="$hz" -v w="$woken" -v ms="$ended" -v timed="$timed" 'BEGIN {
  printf "idle at a key wait: %d ticks in 10 s = %.2f %% CPU\n", t, 100 * t / hz / 10
  printf "wake-ups at the main menu: %.1f a second (the cursor needs 7.5: %.2f x); %.1f context switches a second; ended %d ms after SIGINT\n", timed / 10, timed / 10 / 7.5, w / 10, ms
}'
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" "$work" "$program"
