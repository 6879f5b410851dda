#!/usr/bin/env bash
# Beside the screen and the keys: the mouse draws in the seed editor (the
# terminal reports it only there), U and Ctrl-R take a change back and make it
# again, and while the life form grows the line under the frame shows the
# generation, the live cells and the speed, and says when it has settled.
source "$(dirname "$0")/common.bash"

# Which mouse reports the pane's program has asked for: some, presses only,
# moves with the button held, every move.
mouse_modes() {
  tmux -L "$SOCKET" display-message -p -t test \
    '#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}#{mouse_all_flag}'
}
expect_mouse_modes() {
  local expected=$1 got
  for ((i = 0; i < 30; i++)); do
    got=$(mouse_modes)
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "the mouse modes are $got, not $expected ($2)"
}

# The screen starts at pane column 10, row 2, two columns per cell; the frame
# is the pane's rows 1 and 27, so the status line is its row 28.
status_line() { screen | sed -n 29p; }
# An xterm mouse report (X10 encoding, as the terminal type's kmous) on a screen cell:
# button code 0 a press, 32 a move with the button held, 3 a release.
mouse() {
  local code=$1 row=$2 column=$3
  local x=$((10 + 2 * (column - 1) + 1)) y=$((1 + row + 1))
  keys -H 1b 5b 4d "$(printf '%02x' $((32 + code)))" "$(printf '%02x' $((32 + x)))" \
    "$(printf '%02x' $((32 + y)))"
}
click() { mouse 0 "$1" "$2"; mouse 3 "$1" "$2"; }
# A press and its release in one write, as a quick click over a slow link arrives.
quick_click() {
  local x=$((10 + 2 * ($2 - 1) + 1)) y=$((1 + $1 + 1)) at
  at="$(printf '%02x' $((32 + x))) $(printf '%02x' $((32 + y)))"
  # shellcheck disable=SC2086
  keys -H 1b 5b 4d 20 $at 1b 5b 4d 23 $at
}
expect_cell() {
  local row=$1 column=$2 expected=$3 got
  for ((i = 0; i < 30; i++)); do
    got=$(at "$row" "$column")
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "cell $row,$column shows '$got', not '$expected'"
}
# A block shows as all of the cell in its colour.
empty="  5;16 5;16"
live="  5;231 5;231"
live_cursor="◘ 5;231 5;130"
empty_cursor="◘ 5;16 5;130"

make_data
write_link 1 1 0
start_shell 100 30
run_program
wait_for "$(wide " Press 1-2-3-4-5:")"
expect_mouse_modes 0000 "at the main menu"

# To the seed editor under complexity 3 and rule variant 2, whose blinker
# repeats every two generations; each page waits for its key once its border shows.
for step in "3 130" "3 124" "2 19" "1 240" "1 34"; do
  read -r key border <<<"$step"
  keys "$key"
  for ((i = 0; i < 100; i++)); do
    [ "$(cell_at 9 1)" = "  5;$border 5;$border" ] && break
    sleep 0.1
  done
done
keys 2
wait_for "$(wide "Press Enter to grow the seed.")"
expect_mouse_modes 1010 "in the seed editor"
# The line under the frame names what the screen does not: the mouse and the undo keys.
wait_for "click or drag to draw, U undo, Ctrl-R redo"
[[ "$(status_line)" == "         click or drag to draw, U undo, Ctrl-R redo" ]] ||
  fail "the seed editor's line reads: $(status_line)"

# A click makes a cell live and brings the cursor; a drag paints from the
# cell where it began; a click off the seed square does nothing.
click 13 20
expect_cell 13 20 "$live_cursor"
mouse 0 13 21
mouse 32 13 22
mouse 3 13 22
expect_cell 13 22 "$live_cursor"
expect_cell 13 21 "$live"
expect_cell 13 20 "$live"
click 3 5
click 13 13
sleep 0.3
expect_cell 13 22 "$live_cursor"
# U takes the drag back as one change, Ctrl-R makes it again.
keys U
expect_cell 13 21 "$empty"
expect_cell 13 22 "$empty_cursor"
expect_cell 13 20 "$live"
keys C-r
expect_cell 13 21 "$live"
expect_cell 13 22 "$live_cursor"
# A press and release read at once are a click all the same.
quick_click 15 20
expect_cell 15 20 "$live_cursor"
keys U
expect_cell 15 20 "$empty_cursor"

keys Enter
wait_for "$(wide "PRESS ANY KEY TO CONTINUE:")"
expect_mouse_modes 0000 "while the life form grows"
for ((i = 0; i < 10; i++)); do
  keys x
  gone "PRESS ANY KEY" && break
done
wait_for "settled at 0, period 2  Esc Esc ends"
[[ "$(status_line)" =~ ^\ {9}generation\ [0-9]+\ \ cells\ 3\ \ speed\ 10\ \ settled\ at\ 0,\ period\ 2\ \ Esc\ Esc\ ends\ *$ ]] ||
  fail "the status line reads: $(status_line)"
first=$(status_line)
sleep 0.3
[ "$(status_line)" != "$first" ] || fail "the generation does not count on: $first"
# The frame above it stays the frame, and nothing of it reaches the screen.
[[ "$(screen | sed -n 28p)" =~ ^\ *$ ]] || fail "the frame row shows: $(screen | sed -n 28p)"
[[ "$(screen | sed -n 3,27p)" != *generation* ]] || fail "the status reached the screen"

# Esc, Esc ends the run: the line goes with it.
end_growth
wait_for "$(wide "Do you want to save the whole life form")"
[[ "$(status_line)" =~ ^\ *$ ]] || fail "the status line stays after the run: $(status_line)"
keys C-c
wait_for "EXIT=130"
expect_mouse_modes 0000 "after the program"
expect_terminal_restored

# --no-status: a random-variety run with no line under the frame.
stop_shell
write_link 1 1 0
start_shell 100 30
type_line "$PROGRAM --no-status 2>$LOG; echo EXIT=\$?"
wait_for "$(wide " Press 1-2-3-4-5:")"
keys 1
sleep 3
[[ "$(screen)" != *generation* ]] || fail "--no-status shows: $(status_line)"
keys C-c
wait_for "EXIT=130"
echo "ok"
