#!/usr/bin/env bash
# CPU use of `lifeforms --window` while it waits for a key at the main menu,
# over 10 seconds, on a display of its own (Xvfb). It must sleep, not spin.
# Args: path of the lifeforms binary, source dir.
set -euo pipefail
program=$(realpath "$1")
source_dir=$(realpath "$2")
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
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep 10
after=$(ticks)
kill -INT "$pid"
wait "$pid" || true
awk -v t=$((after - before)) -v hz="$hz" \
  'BEGIN { printf "idle at a key wait: %d ticks in 10 s = %.2f %% CPU\n", t, 100 * t / hz / 10 }'
INNER
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" "$work" "$program"
