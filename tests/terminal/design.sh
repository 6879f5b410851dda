# Designs a life form in a real terminal: the design pages, then a seed drawn
# with the cursor keys and Insert, then Enter, the key-help box and growth.
# Args: path of the lifeforms binary, source dir.
source "$(dirname "$0")/common.bash"

make_data
# A return start: no greeting and no title; colour display, speed 0.
write_link 1 1 0
: >"$WORK/ZOONAMES.SEQ"
{
  for _ in 1 2 3 4 5 6 7 8 9; do printf ' 0 \r\n'; done
  printf '\x1a'
} >"$WORK/SEEDNUMS.SEQ"

start_shell 100 30
run_program
wait_for "$(shown 'Your options are:')"

# Each page is drawn only once its prompt has thrown away keys typed ahead,
# so every key waits for the page before it.
keys_then_change 3  # design
keys_then_change 1  # complexity: four orthogonal neighbours
keys_then_change 1  # rule variant
keys_then_change 1  # the standard colour chain
keys_then_change 1  # habitat 17
keys_then_change 2  # draw the seed
wait_for "$(shown 'Press Enter to grow the seed.')"

keys_then_change Right
keys_then_change IC
keys_then_change Down
keys_then_change IC
keys Enter
wait_for "$(shown 'KEYBOARD CODES')"

keys Space
for ((i = 0; i < 100; i++)); do
  screen | grep -qF -- "$(shown 'KEYBOARD CODES')" || break
  sleep 0.1
done
# The run has begun: the cells change from one generation to the next.
first=$(screen_with_colours)
changed=no
for ((i = 0; i < 100; i++)); do
  sleep 0.1
  if [ "$(screen_with_colours)" != "$first" ]; then
    changed=yes
    break
  fi
done
[ "$changed" = yes ] || fail "the life form did not grow"
screen | grep -q "EXIT=" && fail "the program ended: $(cat "$LOG")"

# End the session here and wait for its shell, so that nothing still writes
# into the work directory while it is removed.
end_tmux "$SOCKET"
echo "PASS"
