#!/usr/bin/env bash
# A stop (SIGTSTP) gives the terminal back to the shell; going on (fg) takes
# it again and shows the screen as it was.
source "$(dirname "$0")/common.bash"

make_data
write_link 1 1 0
start_shell
run_program
wait_for "$(wide " Press 1-2-3-4-5:")"
pid=$(program_pid)
[ -n "$pid" ] || fail "the program is not running"
kill -s TSTP "$pid"
wait_for "Stopped" 30
expect_terminal_restored
type_line "clear; fg"
wait_for "$(wide " Press 1-2-3-4-5:")"
wait_for "$(wide "Your options are:")"
keys 5
# The question throws away keys typed before it shows.
wait_for "$(wide " Are you ready to end the program?")"
keys y
# The list that ran the program went on at the stop: only the program is left to end.
for ((i = 0; i < 50; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after going on"
expect_terminal_restored
echo "ok"
