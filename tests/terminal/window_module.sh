#!/usr/bin/env bash
# The window front end is a module the program loads only for --window: a
# terminal run maps neither it nor SDL2; --window without a display, or with
# no module beside the program, ends at once with a clear error; on a display
# (Xvfb, where installed) --window loads it and Ctrl-C ends the window.
source "$(dirname "$0")/common.bash"

make_data
write_link 1 1 0
start_shell 100 30
run_program
wait_for "$(wide " Press 1-2-3-4-5:")"
pid=$(program_pid)
[ -n "$pid" ] || fail "no program running in the pane"
mapped=$(awk '{print $6}' "/proc/$pid/maps" | sort -u)
for library in libSDL2 lifeforms-window; do
  ! grep -q "$library" <<<"$mapped" || fail "a terminal run maps $library"
done
keys 5
wait_for "$(wide " Are you ready to end the program?")"
keys y
wait_for "EXIT=0"
stop_shell

# Each case: how the program is started, the status and the first line of
# what it says.
BUILD=$(dirname "$PROGRAM")
mkdir -p "$WORK/alone"
cp "$PROGRAM" "$WORK/alone/lifeforms"
while IFS='|' read -r program display status said; do
  set +e
  # shellcheck disable=SC2086
  out=$(cd "$WORK" && env -u DISPLAY -u WAYLAND_DISPLAY $display "$program" --window 2>&1 </dev/null)
  got=$?
  set -e
  [ "$got" -eq "$status" ] || fail "$program --window ($display) ended with $got: $out"
  [ "${out%%$'\n'*}" = "$said" ] || fail "$program --window ($display) says: $out"
done <<TABLE
$PROGRAM||1|lifeforms: cannot open a window: no graphical display (DISPLAY or WAYLAND_DISPLAY is not set)
$WORK/alone/lifeforms|DISPLAY=:0|1|lifeforms: --window needs the window front end, and there is none at $WORK/alone/lifeforms-window.so or $WORK/lib/lifeforms/modules/lifeforms-window.so
TABLE

result=$(window_briefly "$PROGRAM" "$BUILD/lifeforms-window.so")
[ -z "$result" ] || [ "$result" = "status 130" ] || fail "the window run: $result"
echo "ok"
