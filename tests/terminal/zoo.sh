# Stores a designed life form in the zoo under a name in a real terminal, ends
# the program, starts it again and finds the name on the capture page.
# Args: path of the lifeforms binary, source dir.
source "$(dirname "$0")/common.bash"

make_data
# A return start: no greeting and no title; colour display, speed 0.
write_link 1 1 0
names_before=$(wc -l <"$WORK/ZOONAMES.SEQ")

start_shell 100 30
run_program
wait_for "$(shown 'Your options are:')"

# Design: all eight neighbours and the classic rule, the standard colours,
# habitat 17, and a seed of one cell, which stops growing after 8 generations.
for key in 3 3 2 1 1 2; do keys_then_change "$key"; done
wait_for "$(shown 'Press Enter to grow the seed.')"
keys_then_change IC
keys Enter
wait_for "$(shown 'KEYBOARD CODES')"
keys Space

wait_for "$(shown 'Do you want to save the whole life form')"
screen | grep -qF -- "$(shown 'Your life form stopped growing.')" || fail "no stopped-growing message"
screen | grep -qF -- "$(shown 'Your life form evolved through 9')" || fail "not 9 growth cycles"
keys y
wait_for "$(shown 'and press Enter:')"
keys -l 'zoo, "1"'
keys Enter
wait_for "$(shown 'The life form is now in the zoo.')"
keys n
wait_for "$(shown 'Press any key to continue:')"
keys Space
wait_for "$(shown 'Your options are:')"
keys_then_change 5
keys y
wait_for "EXIT=0"

# The name line and the record are on the disk, byte for byte.
[ "$(wc -l <"$WORK/ZOONAMES.SEQ")" -eq $((names_before + 1)) ] || fail "ZOONAMES.SEQ did not grow by one line"
tail -c 11 "$WORK/ZOONAMES.SEQ" | od -An -c | tr -s ' ' | grep -qF 'Z O O , " 1 " \r \n 032' ||
  fail "ZOONAMES.SEQ does not end with the new name: $(tail -c 11 "$WORK/ZOONAMES.SEQ" | od -An -c)"
[ $(($(stat -c %s "$WORK/ZOOLIFES.RND") / 56)) -eq $((names_before + 1)) ] || fail "ZOOLIFES.RND has no record for it"

# After a restart the new name is the last one on the capture page.
write_link 1 1 0
type_line clear
run_program
wait_for "$(shown 'Your options are:')"
keys_then_change 2
wait_for "$(shown 'ZOO, "1"')"

end_tmux "$SOCKET"
echo "PASS"
