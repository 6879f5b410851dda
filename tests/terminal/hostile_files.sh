#!/usr/bin/env bash
# Odd data files in the real terminal: a pipe as the name list or LINK ends the start-up at
# once with a report naming it instead of waiting for ever, and a LINK whose bytes would retitle the
# terminal or switch its screen is reported with those bytes as escapes.
source "$(dirname "$0")/common.bash"

make_data
start_shell

mv "$WORK/ZOONAMES.SEQ" "$WORK/names"
mkfifo "$WORK/ZOONAMES.SEQ"
write_link 1 1 0
run_program
wait_for "EXIT=1" 50
grep -qx "lifeforms: Not a regular file: ZOONAMES.SEQ (a pipe)" "$LOG" ||
  fail "wrong report: $(cat "$LOG")"
expect_terminal_restored
rm "$WORK/ZOONAMES.SEQ"
mv "$WORK/names" "$WORK/ZOONAMES.SEQ"

rm -f "$WORK/LINK"
mkfifo "$WORK/LINK"
type_line "clear"
run_program
wait_for "EXIT=1" 50
grep -qx "lifeforms: Not a regular file: LINK (a pipe)" "$LOG" || fail "wrong report: $(cat "$LOG")"
expect_terminal_restored

rm -f "$WORK/LINK"
printf '0 \033]2;OWNED\007\033[?1049h 0 0' >"$WORK/LINK"
type_line "clear"
run_program
wait_for "EXIT=1"
grep -qxF "lifeforms: Bad file format: LINK ('\\x1b]2;OWNED\\x07\\x1b[?1049h' is not a number)" "$LOG" ||
  fail "wrong report: $(cat -v "$LOG")"
if grep -q $'\033' "$LOG"; then fail "the report holds a raw escape byte"; fi
type_line "cat $LOG"
wait_for "is not a number)"
expect_terminal_restored
echo "ok"
