#!/usr/bin/env bash
# Menu choice 4 hands over to the editor, which finds ./EDITOR beside ./lifeforms in
# the current directory; the editor hands back, and the main program makes a return
# start. Without a main program to start the editor says so and leaves LINK as it was.
source "$(dirname "$0")/common.bash"

EDITOR_PROGRAM="$(dirname "$PROGRAM")/EDITOR"
[ -x "$EDITOR_PROGRAM" ] || fail "no EDITOR beside $PROGRAM"

make_data
# A zoo of one life form.
python3 - "$WORK" <<'EOF'
import struct, sys
ages = [15] + [0] * 15
ages[15], ages[2], ages[6] = 2, 6, 4
seed = [0] * 15
seed[7] = 7 << 6
record = bytes(ages) + struct.pack("<15h", *seed) + struct.pack("<5h", 3, 2, 15, 0, 10)
open(sys.argv[1] + "/ZOONAMES.SEQ", "wb").write(b"BLINKER \r\n\x1a")
open(sys.argv[1] + "/ZOOLIFES.RND", "wb").write(record)
EOF
ln -sf "$PROGRAM" "$WORK/lifeforms"
ln -sf "$EDITOR_PROGRAM" "$WORK/EDITOR"
write_link 1 1 0
start_shell 100 30
type_line "./lifeforms 2>$LOG; echo EXIT=\$?"
wait_for "$(wide " Your options are:")"

keys 4
wait_for "$(wide " THE LIFE FORM EDITOR")"
wait_for "$(wide " Press 1-2-3:")"
[ "$(cat "$WORK/LINK" | tr -d '\r\032')" = " 0             1             0 " ] ||
  fail "LINK while in the editor: $(od -c "$WORK/LINK")"

# The zoo list, the life form, and back; then home to the main program.
keys 1
wait_for "$(wide " Which life form do you want to change?")"
keys 1 Enter
wait_for "$(wide " LIFE FORM 1 OF 1")"
wait_for "$(wide " 1 Name       BLINKER")"
keys Escape
wait_for "$(wide " Which life form do you want to change?")"
keys Enter
wait_for "$(wide " Press 1-2-3:")"
keys 3
wait_for "$(wide " Your options are:")"
[ "$(cat "$WORK/LINK" | tr -d '\r\032')" = " 0             0             0 " ] ||
  fail "LINK after the return start: $(od -c "$WORK/LINK")"
keys 5
wait_for "$(wide " Are you ready to end the program?")"
keys y
wait_for "EXIT=0"
[ ! -s "$LOG" ] || fail "the programs wrote to stderr: $(cat "$LOG")"

# Without the main program in the folder or beside the editor's own file (here
# a copy of it), the editor reports it and changes nothing.
rm "$WORK/lifeforms" "$WORK/EDITOR"
cp "$EDITOR_PROGRAM" "$WORK/EDITOR"
write_link 0 1 0
before=$(od -c "$WORK/LINK")
type_line "clear; ./EDITOR 2>$LOG; echo EXIT=\$?"
wait_for "$(wide " Press 1-2-3:")"
keys 3
wait_for "EXIT=1"
grep -qF "EDITOR: Cannot start the main program: ./lifeforms" "$LOG" ||
  fail "no clear error: $(cat "$LOG")"
[ "$(od -c "$WORK/LINK")" = "$before" ] || fail "LINK changed: $(od -c "$WORK/LINK")"
expect_terminal_restored
echo "ok"
