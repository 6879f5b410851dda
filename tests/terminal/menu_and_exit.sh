#!/usr/bin/env bash
# A return start reaches the main menu in the two-column look with the PC's
# colours; keys without a character arrive as one key each and the menu ignores
# them; the exit leaves a usable terminal. Under two terminal types: one with
# 256 colours and one with 8.
source "$(dirname "$0")/common.bash"

make_data

# terminal type, cyan text, black background, blue frame: as capture-pane shows them
for case in "tmux-256color 38;5;37 48;5;16 48;5;19" "screen 36m 40m 44m"; do
  read -r term cyan black blue <<<"$case"
  write_link 1 1 0
  start_shell 100 30 "$term"
  run_program
  wait_for "$(wide " Your options are:")"
  wait_for "$(wide " Press 1-2-3-4-5:")"

  # Cyan on black inside a blue frame.
  menu_row=$(screen_with_colours | grep -F "$(wide "Your options")" || true)
  [[ "$menu_row" == *"$blue"* ]] || fail "$term: no blue frame in: $menu_row"
  [[ "$menu_row" == *"$cyan"* && "$menu_row" == *"$black"* ]] || fail "$term: not cyan on black: $menu_row"

  # The block cursor waits after the prompt: row 18, column 18 of the screen,
  # which starts at column 10, row 2 of the pane (inside the frame).
  [ "$(cursor)" = "1 44 19" ] || fail "$term: cursor at $(cursor)"

  # Cursor keys, Insert, Delete, Home, End, page keys and function keys come
  # as one key each: the menu ignores them, nothing is printed, nothing ends.
  keys Up Down Left Right IC DC Home End PPage NPage F1 F10
  sleep 0.3
  prompt_row=$(screen | grep -F "$(wide " Press 1-2-3-4-5:")" || true)
  [[ "$prompt_row" =~ :[[:space:]]*$ ]] || fail "$term: something was printed at the prompt: $prompt_row"
  [[ "$(screen)" == *"$(wide " Your options are:")"* ]] || fail "$term: the menu went away"

  keys 5
  wait_for "$(wide " Are you ready to end the program?")"
  # Esc is no answer; N returns to the menu, and 5 and Y end the program.
  # (Each prompt throws away keys typed ahead, so keys go one at a time.)
  keys Escape
  sleep 0.3
  [[ "$(screen)" == *"$(wide " Are you ready to end the program?")"* ]] || fail "$term: Esc acted"
  keys n
  wait_for "$(wide " Your options are:")"
  keys 5
  wait_for "$(wide " Are you ready to end the program?")"
  keys y
  wait_for "EXIT=0"
  [ ! -s "$LOG" ] || fail "$term: the program wrote to stderr: $(cat "$LOG")"
  expect_terminal_restored
  stop_shell
done
echo "ok"
