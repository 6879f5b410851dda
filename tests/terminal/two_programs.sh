#!/usr/bin/env bash
# Two programs on one folder, in two terminals: two main programs that each store a
# life form keep both entries, each name with its own record; an entry the editor
# deletes while the main program stores is gone and the store lands after the rest;
# the command line lists and exports while both programs run.
source "$(dirname "$0")/common.bash"

EDITOR_PROGRAM="$(dirname "$PROGRAM")/EDITOR"
[ -x "$EDITOR_PROGRAM" ] || fail "no EDITOR beside $PROGRAM"

# A second pane of the same tmux server; the first is common.bash's "test".
start_second() {
  tmux -L "$SOCKET" new-session -d -s second -x 100 -y 30 -c "$WORK" \
    "env -i PATH='$PATH' HOME='$WORK' HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 bash --norc --noprofile"
}
on() { local pane=$1; shift; tmux -L "$SOCKET" send-keys -t "$pane" "$@"; }
line_on() { on "$1" -l "$2" && on "$1" Enter; }
screen_on() { tmux -L "$SOCKET" capture-pane -p -t "$1"; }
wait_on() {
  local pane=$1 text=$2
  for ((i = 0; i < 100; i++)); do
    [[ "$(screen_on "$pane")" == *"$text"* ]] && return 0
    sleep 0.1
  done
  echo "--- the screen of $pane:" >&2
  screen_on "$pane" >&2
  fail "$pane never showed: $text"
}
keys_then_change_on() {
  local pane=$1 before
  shift
  before=$(tmux -L "$SOCKET" capture-pane -p -e -t "$pane")
  on "$pane" "$@"
  for ((i = 0; i < 100; i++)); do
    [ "$(tmux -L "$SOCKET" capture-pane -p -e -t "$pane")" != "$before" ] && return 0
    sleep 0.1
  done
  fail "$pane did not change after: $*"
}

# Starts the main program in a pane (a return start) and waits for its menu.
start_main_on() {
  write_link 1 1 0
  line_on "$1" "$PROGRAM 2>>$LOG; echo EXIT=\$?"
  wait_on "$1" "$(shown 'Your options are:')"
}

# Designs a life form of all eight neighbours, the classic rule, the standard colours,
# the habitat of the given choice (1: 17, 2: 25) and a seed of one cell; grows it and
# stops at the question whether to save it.
design_and_grow_on() {
  local pane=$1 habitat=$2
  for key in 3 3 2 1 "$habitat" 2; do keys_then_change_on "$pane" "$key"; done
  wait_on "$pane" "$(shown 'Press Enter to grow the seed.')"
  keys_then_change_on "$pane" IC
  on "$pane" Enter
  wait_on "$pane" "$(shown 'KEYBOARD CODES')"
  on "$pane" Space
  wait_on "$pane" "$(shown 'Do you want to save the whole life form')"
}

# Answers the save question with a name, declines the seed, and goes back to the menu.
store_on() {
  local pane=$1 name=$2
  on "$pane" y
  wait_on "$pane" "$(shown 'and press Enter:')"
  on "$pane" -l "$name"
  on "$pane" Enter
  wait_on "$pane" "$(shown 'The life form is now in the zoo.')"
  on "$pane" n
  wait_on "$pane" "$(shown 'Press any key to continue:')"
  on "$pane" Space
  wait_on "$pane" "$(shown 'Your options are:')"
}

end_main_on() {
  keys_then_change_on "$1" 5
  on "$1" y
  wait_on "$1" "EXIT=0"
}

# The zoo as the command line lists it: number, name, complexity, variant, habitat, cycles.
listed() { (cd "$WORK" && "$EDITOR_PROGRAM" --list) || fail "--list failed"; }

make_data
names_before=$(wc -l <"$WORK/ZOONAMES.SEQ")
[ "$names_before" -ge 2 ] || fail "the starter zoo is too small for this test"
first_name=$(head -1 "$WORK/ZOONAMES.SEQ" | tr -d '\r' | sed 's/ *$//')

# ---- Two main programs store one after the other, each from the zoo it read ----
start_shell 100 30
start_second
start_main_on test
start_main_on second
design_and_grow_on test 1
design_and_grow_on second 2

# The command line lists and exports while both programs run.
[ "$(listed | wc -l)" -eq "$names_before" ] || fail "--list beside two programs: $(listed)"
(cd "$WORK" && "$EDITOR_PROGRAM" --export-rle 1 beside.rle >/dev/null) || fail "--export-rle beside two programs"
[ -s "$WORK/beside.rle" ] || fail "no pattern file written"

store_on test AAA
store_on second BBB
end_main_on test
end_main_on second

list=$(listed)
[ "$(echo "$list" | wc -l)" -eq $((names_before + 2)) ] || fail "both entries should be kept: $list"
[ $(($(stat -c %s "$WORK/ZOOLIFES.RND") / 56)) -eq $((names_before + 2)) ] || fail "a record for each name"
echo "$list" | tail -2 | head -1 | grep -qE "^ *$((names_before + 1))  AAA +3  2  17 " ||
  fail "AAA with its own record (habitat 17): $list"
echo "$list" | tail -1 | grep -qE "^ *$((names_before + 2))  BBB +3  2  25 " ||
  fail "BBB with its own record (habitat 25): $list"

# ---- The editor deletes the first entry while the main program stores ----
write_link 0 1 0
line_on second "$EDITOR_PROGRAM 2>>$LOG; echo EXIT=\$?"
wait_on second "$(shown ' Press 1-2-3:')"
start_main_on test
design_and_grow_on test 1
on second 1
wait_on second "$(shown ' Which life form do you want to change?')"
on second 1 Enter
wait_on second "$(shown " 1 Name       $first_name")"
on second D
wait_on second "$(shown ' from the zoo? This cannot be undone.')"
on second y
wait_on second "$(shown ' Which life form do you want to change?')"
store_on test CCC
end_main_on test

list=$(listed)
[ "$(echo "$list" | wc -l)" -eq $((names_before + 2)) ] || fail "one deleted, one stored: $list"
echo "$list" | grep -qF "  $first_name " && fail "the deleted entry is back: $list"
echo "$list" | tail -1 | grep -qE "^ *$((names_before + 2))  CCC +3  2  17 " ||
  fail "CCC last, with its own record: $list"
echo "$list" | grep -qE "  BBB +3  2  25 " || fail "BBB kept its record: $list"
[ ! -e "$WORK/CHANGES.JNL" ] || fail "a journal was left"
ls "$WORK" | grep -q '\.new$' && fail "new files left: $(ls "$WORK")"
grep -v '^$' "$LOG" && fail "the programs wrote to stderr"
echo "PASS"
