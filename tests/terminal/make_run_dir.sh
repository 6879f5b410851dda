#!/usr/bin/env bash
# make run's folder: the first use fills it with the starter files and the two
# programs; once it holds LINK nothing is copied into it again, so a file
# deleted there stays missing and the program reports it.
source "$(dirname "$0")/common.bash"

run_dir="$WORK/run"
fill() { make -s -C "$SOURCE_DIR" run-dir RUN_DIR="$run_dir" RUN_BUILD="$(dirname "$PROGRAM")"; }

fill || fail "make run-dir failed"
for f in "$SOURCE_DIR"/data/*; do
  cmp -s "$f" "$run_dir/$(basename "$f")" || fail "the first use did not copy $(basename "$f")"
done
[ "$(readlink "$run_dir/lifeforms")" = "$PROGRAM" ] || fail "no link to the program"

rm "$run_dir/ZOONAMES.SEQ"
fill || fail "make run-dir failed the second time"
[ ! -e "$run_dir/ZOONAMES.SEQ" ] || fail "a folder with LINK was filled again"

start_shell
type_line "cd '$run_dir' && ./lifeforms --colour yes --machine-speed 1 2>$LOG; echo EXIT=\$?"
wait_for "EXIT=1"
grep -qx "lifeforms: File not found: ZOONAMES.SEQ" "$LOG" || fail "wrong report: $(cat "$LOG")"
echo "ok"
