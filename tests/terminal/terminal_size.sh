#!/usr/bin/env bash
# A terminal too small says what size it needs and carries on once resized;
# every resize redraws the whole screen in the look that fits: two columns per
# cell from 80 columns, one below, and the frame where two more rows and
# columns fit.
source "$(dirname "$0")/common.bash"

make_data
write_link 1 1 0
start_shell 60 20
run_program
wait_for "Please make the terminal at least 40 x 24"
[[ "$(screen)" == *"60 x 20"* ]] || fail "the message does not say the size now"

resize() { tmux -L "$SOCKET" resize-window -t test -x "$1" -y "$2"; }
# Whether the blue frame shows: a row of it above the screen, and its side
# beside the menu's prompt. (capture-pane gives a colour only where it changes.)
framed() {
  local colours line top=no
  colours=$(screen_with_colours)
  while IFS= read -r line; do
    [[ "$line" == *"48;5;19m"* && -z "$(sed $'s/\x1b\\[[0-9;]*m//g; s/ //g' <<<"$line")" ]] && top=yes
  done <<<"$colours"
  [ $top = yes ] && [[ "$(grep -E "P ?r ?e ?s ?s" <<<"$colours")" == *"48;5;19m"* ]]
}
unframed() { [[ "$(screen_with_colours)" != *"48;5;19m"* ]]; }

# columns rows, look, frame
for case in "100 30 wide framed" "50 26 narrow unframed" "42 27 narrow framed" \
  "81 25 wide unframed" "82 27 wide framed" "80 24 wide unframed" \
  "39 25 small unframed" "80 23 small unframed"; do
  read -r columns rows look frame <<<"$case"
  resize "$columns" "$rows"
  case $look in
    wide) text=$(wide " Your options are:") ;;
    narrow) text=" Press 1-2-3-4-5:" ;;
    small) text="Please make the terminal" ;;
  esac
  for ((i = 0; i < 50; i++)); do
    [[ "$(screen)" == *"$text"* ]] && $frame && break
    sleep 0.1
  done
  [[ "$(screen)" == *"$text"* ]] || fail "$columns x $rows: no $look look"
  $frame || fail "$columns x $rows: not $frame"
done

resize 100 30
wait_for "$(wide " Your options are:")"
keys 5
wait_for "$(wide " Are you ready to end the program?")"
keys y
wait_for "EXIT=0"
expect_terminal_restored
echo "ok"
