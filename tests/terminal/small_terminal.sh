#!/usr/bin/env bash
# A terminal of 80 x 24, the size most open at, plays every screen: the row
# the screen can spare is left out (or two rows of a growth's picture share
# one), so that every text and prompt shows, the mouse still finds its cell,
# and the status line, with no row of its own, goes to the terminal's title,
# which is given back at the end. At 80 x 25 and 82 x 27 the status line has
# no row either and goes to the title too.
source "$(dirname "$0")/common.bash"

title() { tmux -L "$SOCKET" display-message -p -t test '#{pane_title}'; }
wait_for_title() {
  for ((i = 0; i < 100; i++)); do
    [[ "$(title)" == $1 ]] && return 0
    sleep 0.1
  done
  fail "the title is '$(title)', not $1"
}
# Every text given shows on the screen at once.
shows() {
  local text
  for text in "$@"; do wait_for "$(wide "${text# }")"; done
}
# A press and its release on a screen cell, where row 25 is the row left out.
click() {
  local x=$((2 * ($2 - 1) + 1)) y=$1
  keys -H 1b 5b 4d 20 "$(printf '%02x' $((32 + x)))" "$(printf '%02x' $((32 + y)))" \
    1b 5b 4d 23 "$(printf '%02x' $((32 + x)))" "$(printf '%02x' $((32 + y)))"
}
cell() { cell_at $((2 * ($2 - 1))) $(($1 - 1)); }
# Through the design pages, each key once its page shows.
to_seed_editor() {
  local step
  for step in "3:NEIGHBOURS" "3:THE RULE" "1:COLOURS" "1:THE HABITAT" "2:THE SEED" \
    "2:Press Enter to grow the seed."; do
    keys "${step%%:*}"
    shows "${step#*:}"
  done
}

make_data
write_link 1 1 0
start_shell 80 24
tmux -L "$SOCKET" select-pane -t test -T "my own title"
run_program
shows " Your options are:" " 5. Exit from the program" " Press 1-2-3-4-5:"
[ "$(title)" = "my own title" ] || fail "the menu changed the title: $(title)"

# The five design pages, each with its heading and its prompt; the habitat of
# 25 rows, the whole screen.
keys 3
shows "NEIGHBOURS" "STEP 1 OF 5" "Press 1, 2 or 3"
keys 3
shows "THE RULE" "only the born number lives" "Press 1, 2 or 3"
keys 1
shows "COLOURS" "CHOOSE YOUR OWN CHAIN" "Press 1 or 2"
keys 1
shows "THE HABITAT" "any width from 15 to 39 with" "Press 1, 2, 3 or 4"
keys 2
shows "THE SEED" "FROM THE CATALOG" "Press 1 or 2"
keys 2
shows " Use the cursor keys and the" " Press Esc to erase and start over." \
  " Press Enter to grow the seed."
wait_for_title "* - click or drag to draw, U undo, Ctrl-R redo"

# The mouse finds its cell: two live cells side by side, the second under the cursor.
click 13 20
click 13 21
for ((i = 0; i < 30; i++)); do
  [ "$(cell 13 20)" = "  5;231 5;231" ] && [ "$(cell 13 21)" = "◘ 5;231 5;130" ] && break
  sleep 0.1
done
[ "$(cell 13 20)" = "  5;231 5;231" ] || fail "the click on 13,20 shows: $(cell 13 20)"
[ "$(cell 13 21)" = "◘ 5;231 5;130" ] || fail "the click on 13,21 shows: $(cell 13 21)"

# The growth: its key help, then the picture, whose last two rows share the
# terminal's last one once the life form reaches them.
keys Enter
shows "PRESS ANY KEY TO CONTINUE:" "ESC+ESC=exit"
[ "$(title)" = "my own title" ] || fail "the key help changed the title: $(title)"
for ((i = 0; i < 10; i++)); do
  keys x
  gone "PRESS ANY KEY" && break
done
wait_for_title "lifeforms - generation *  cells *  speed 10*"
for ((i = 0; i < 100; i++)); do
  [[ "$(screen | sed -n 24p)" == *▀* ]] && break
  sleep 0.1
done
[[ "$(screen | sed -n 24p)" == *▀* ]] || fail "the picture's last rows do not share a row"
keys Escape
for ((i = 0; i < 30; i++)); do
  [[ "$(screen | head -1)" == "*"* ]] && break
  sleep 0.1
done
[[ "$(screen | head -1)" == "*"* ]] || fail "the stopped growth shows no * in its first row"
keys Escape

# The save dialog, its name prompt and its last prompt.
shows "Do you want to save the whole life form" "that you just saw? Press Y or N:"
wait_for_title "my own title"
keys y
shows "(using no more than 8 letters)" "and press Enter:"
type_line "SMALL"
shows "The life form is now in the zoo." "the life form grew? Press Y or N:"
keys n
shows "Press any key to continue:"
keys x

# The zoo page, its whole list and both its prompts.
shows " Press 1-2-3-4-5:"
keys 2
shows "THE ZOO" "Choose a life form to grow again" "SMALL" "Type the number and press Enter:" \
  "Esc = more names"

keys C-c
wait_for "EXIT=130"
[ "$(title)" = "my own title" ] || fail "the title was not given back: $(title)"

# Where the terminal has every row but none for the status line: the title;
# with a row under the screen the line is there again, and the title is left alone.
for size in "80 25 title" "82 27 title" "80 26 line"; do
  read -r columns rows where <<<"$size"
  tmux -L "$SOCKET" resize-window -t test -x "$columns" -y "$rows"
  write_link 1 1 0
  type_line "clear"
  run_program
  shows " Press 1-2-3-4-5:"
  to_seed_editor
  if [ "$where" = title ]; then
    wait_for_title "* - click or drag to draw, U undo, Ctrl-R redo"
  else
    wait_for "click or drag to draw, U undo, Ctrl-R redo"
    [ "$(title)" = "my own title" ] || fail "the title changed at $columns x $rows: $(title)"
  fi
  keys C-c
  wait_for "EXIT=130"
  [ "$(title)" = "my own title" ] || fail "the title was not given back: $(title)"
done
expect_terminal_restored
echo "ok"
