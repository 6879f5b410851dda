#!/usr/bin/env bash
# Keys reach the program as the PC's keyboard gives them, in a place where
# they act: the seed editor moves its cursor with the cursor keys, draws with
# Insert, erases with Delete and Esc; a growth run stops at Esc and ends at a
# second Esc. The editor's cursor shows brown as brown, and the pointer of the
# save dialog blinks over a steady background.
source "$(dirname "$0")/common.bash"

make_data
write_link 1 1 0
start_shell 100 30
run_program
wait_for "$(wide " Press 1-2-3-4-5:")"

# Through the design pages to the seed editor. Each page shows its border
# colour once it waits for its key (keys typed before that are thrown away):
# brown, red, blue, grey and green.
# Complexity 3 and rule variant 2, under which a 2 x 2 block grows on and on.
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

expect_cell() {
  local row=$1 column=$2 expected=$3 got
  for ((i = 0; i < 30; i++)); do
    got=$(at "$row" "$column")
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "cell $row,$column shows '$got', not '$expected'"
}
# The cursor mark (code 8) in black on brown; an empty cell is a black block,
# a live one a white block (as seen: all of the cell in one colour).
cursor="◘ 5;16 5;130"
empty="  5;16 5;16"
live="  5;231 5;231"

expect_cell 13 21 "$cursor"
keys Right
expect_cell 13 22 "$cursor"
expect_cell 13 21 "$empty"
keys Up
expect_cell 12 22 "$cursor"
keys IC
expect_cell 12 22 "◘ 5;231 5;130"
keys Left
expect_cell 12 21 "$cursor"
expect_cell 12 22 "$live"
# Keys the editor does not use change nothing.
keys F1
sleep 0.2
keys Home
sleep 0.2
expect_cell 12 21 "$cursor"
keys Right
expect_cell 12 22 "◘ 5;231 5;130"
keys DC
expect_cell 12 22 "$cursor"
# Esc erases the seed and puts the cursor back in the centre.
keys IC
expect_cell 12 22 "◘ 5;231 5;130"
keys Escape
expect_cell 13 21 "$cursor"
expect_cell 12 22 "$empty"

# A seed of a 2 x 2 block; Enter grows it after the key help, which stays
# until a key comes while the program waits for one.
keys IC
expect_cell 13 21 "◘ 5;231 5;130"
keys Right
expect_cell 13 22 "$cursor"
keys IC
expect_cell 13 22 "◘ 5;231 5;130"
keys Down
expect_cell 14 22 "$cursor"
keys IC
expect_cell 14 22 "◘ 5;231 5;130"
keys Left
expect_cell 14 21 "$cursor"
keys IC
expect_cell 14 21 "◘ 5;231 5;130"
keys Enter
wait_for "$(wide "PRESS ANY KEY TO CONTINUE:")"
for ((i = 0; i < 10; i++)); do
  keys x
  gone "PRESS ANY KEY" && break
done
# Esc, Esc ends the run.
end_growth
wait_for "$(wide "Do you want to save the whole life form")"
keys y
wait_for "$(wide "and press Enter:")"
for key in T E S T; do
  keys "$key"
  sleep 0.1
done
keys Enter
wait_for "$(wide "The life form is now in the zoo.")"

# The pointer before it blinks: seen and unseen within a second, on black.
row=$(screen | grep -nF "$(wide "The life form is now in the zoo.")" | cut -d: -f1)
seen="" unseen=""
for ((i = 0; i < 20; i++)); do
  case "$(cell_at 10 $((row - 1)))" in
    "► 5;37 5;16") seen=yes ;;
    "  5;16 5;16") unseen=yes ;;
    *) fail "the pointer shows $(cell_at 10 $((row - 1)))" ;;
  esac
  [ -n "$seen" ] && [ -n "$unseen" ] && break
  sleep 0.07
done
[ -n "$seen" ] && [ -n "$unseen" ] || fail "the pointer does not blink (seen: $seen, unseen: $unseen)"

keys C-c
wait_for "EXIT=130"
expect_terminal_restored
echo "ok"
