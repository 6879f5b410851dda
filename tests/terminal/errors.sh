#!/usr/bin/env bash
# An error report comes after the terminal is restored, names the error and the
# file, and ends the program with a non-zero status: a missing picture file at
# start-up, and a hand-over to an editor program that is not there (LINK stays as it was).
# When it is there, the program hands over to it with the terminal restored.
source "$(dirname "$0")/common.bash"

make_data
start_shell

write_link 1 1 0
mv "$WORK/KZ-PAGES.PIC" "$WORK/pages"
run_program
wait_for "EXIT=1"
grep -qx "lifeforms: File not found: KZ-PAGES.PIC" "$LOG" || fail "wrong report: $(cat "$LOG")"
expect_terminal_restored
mv "$WORK/pages" "$WORK/KZ-PAGES.PIC"

# Menu choice 4 hands over to ./EDITOR; a copy of the program alone in a folder
# finds no editor beside it either.
mkdir "$WORK/alone"
cp "$PROGRAM" "$WORK/alone/lifeforms"
write_link 1 1 0
type_line "clear"
type_line "'$WORK/alone/lifeforms' 2>$LOG; echo EXIT=\$?"
wait_for "$(wide " Press 1-2-3-4-5:")"
keys 4
wait_for "EXIT=1"
grep -qx "lifeforms: File not found: EDITOR" "$LOG" || fail "wrong report: $(cat "$LOG")"
expect_terminal_restored
# LINK keeps the return start's reset: the next start is a fresh one.
python3 -c 'import sys; sys.exit(open(sys.argv[1], "rb").read() != b" 0" + b" " * 12 + b" 0" + b" " * 12 + b" 0 \r\n\x1a")' "$WORK/LINK" ||
  fail "LINK changed: $(od -c "$WORK/LINK")"

# An editor that reports the terminal modes it was started with.
cat >"$WORK/EDITOR" <<'SCRIPT'
#!/usr/bin/env bash
echo "EDITOR RAN $(stty -a | tr ' ' '\n' | grep -cxE 'echo|icanon') MODES"
SCRIPT
chmod +x "$WORK/EDITOR"
write_link 1 1 0
type_line "clear"
type_line "'$WORK/alone/lifeforms' 2>$LOG; echo EXIT=\$?"
wait_for "$(wide " Press 1-2-3-4-5:")"
keys 4
wait_for "EXIT=0"
[[ "$(screen)" == *"EDITOR RAN 2 MODES"* ]] || fail "the editor did not run in a restored terminal"
echo "ok"
