#!/usr/bin/env bash
# A signal that ends the program, other than the interrupts, still gives the
# terminal back: normal modes, the alternate screen left, the keypad and the
# cursor as before; and the program ends by that signal, as it would have.
source "$(dirname "$0")/common.bash"

make_data
start_shell
# No core files in the work directory; in a sanitizer build the sanitizer
# keeps its hands off these signals, as an ordinary build has no such handler.
type_line "ulimit -c 0; export ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0"

tmux_flag() { tmux -L "$SOCKET" display-message -p -t test "#{$1}"; }

for signal in QUIT ABRT SEGV BUS FPE ILL USR1 USR2 ALRM; do
  write_link 1 1 0
  type_line "clear"
  # The parent tells a death by a signal (a negative status) from an exit.
  type_line "python3 -c 'import subprocess, sys; print(\"STATUS=%d\" % subprocess.run(sys.argv[1:]).returncode)' $PROGRAM 2>$LOG"
  wait_for "$(wide " Press 1-2-3-4-5:")"
  [ "$(tmux_flag alternate_on)" = 1 ] || fail "$signal: the program did not take the alternate screen"
  [ "$(tmux_flag keypad_cursor_flag)" = 1 ] || fail "$signal: the program did not set the keypad"
  pid=$(pgrep -P "$(program_pid)" | head -1)
  [ -n "$pid" ] || fail "$signal: the program is not running"
  kill -s "$signal" "$pid"
  wait_for "STATUS=-$(kill -l "$signal")" 30
  [ "$(tmux_flag alternate_on)" = 0 ] || fail "$signal: the alternate screen is still on"
  [ "$(tmux_flag keypad_cursor_flag)" = 0 ] || fail "$signal: cursor keys still in keypad mode"
  [ "$(tmux_flag keypad_flag)" = 0 ] || fail "$signal: the keypad is still in application mode"
  [ "$(tmux_flag cursor_flag)" = 1 ] || fail "$signal: the cursor is still hidden"
  expect_terminal_restored
done
# std::terminate (an exception nothing catches) gives the terminal back too,
# then aborts as it would have.
[ -n "${REPLAY_FRAMES:-}" ] || fail "REPLAY_FRAMES does not name the frame replay tool"
type_line "clear"
type_line "python3 -c 'import subprocess, sys; print(\"STATUS=%d\" % subprocess.run(sys.argv[1:]).returncode)' env REPLAY_TERMINATE=1 $REPLAY_FRAMES $WORK/expected 1 20 2>$LOG"
wait_for "STATUS=-$(kill -l ABRT)" 50
[ "$(tmux_flag alternate_on)" = 0 ] || fail "terminate: the alternate screen is still on"
[ "$(tmux_flag keypad_cursor_flag)" = 0 ] || fail "terminate: cursor keys still in keypad mode"
[ "$(tmux_flag cursor_flag)" = 1 ] || fail "terminate: the cursor is still hidden"
grep -q "terminate called" "$LOG" || fail "terminate: the usual report is missing: $(cat "$LOG")"
expect_terminal_restored
echo "ok"
