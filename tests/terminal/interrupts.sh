#!/usr/bin/env bash
# Ctrl-C, SIGTERM and SIGHUP end the program at once, with the terminal
# restored and the exit status of the signal; no error report.
source "$(dirname "$0")/common.bash"

make_data
start_shell

# how the program is stopped, the exit status expected
for case in "C-c 130" "TERM 143" "HUP 129"; do
  read -r how status <<<"$case"
  write_link 1 1 0
  type_line "clear"
  run_program
  wait_for "$(wide " Press 1-2-3-4-5:")"
  if [ "$how" = C-c ]; then
    keys C-c
  else
    pid=$(program_pid)
    [ -n "$pid" ] || fail "the program is not running"
    kill -s "$how" "$pid"
  fi
  wait_for "EXIT=$status" 30
  [ ! -s "$LOG" ] || fail "$how: the program wrote to stderr: $(cat "$LOG")"
  expect_terminal_restored
done
echo "ok"
