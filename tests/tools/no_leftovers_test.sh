#!/usr/bin/env bash
# make test's last check: a command that leaves a process running fails and the
# process is named and ended, however it detached; a command that leaves
# nothing keeps its own exit status.
set -euo pipefail
check=$(realpath "$1")/tools/no_leftovers.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

python3 "$check" true || fail "a clean command failed"
status=0
python3 "$check" sh -c 'exit 3' || status=$?
[ "$status" = 3 ] || fail "the command's own status $status is not 3"

# A child left behind, and a daemon that detached from its session twice;
# their lengths of sleep are their names.
a="300.$$1" b="301.$$2"
status=0
python3 "$check" sh -c "sleep $a & setsid sh -c 'sleep $b & exit 0' & sleep 0.3" 2>"$work/err" ||
  status=$?
[ "$status" = 1 ] || fail "a command that leaves processes gave status $status"
grep -q "2 process(es)" "$work/err" || fail "the report does not count them: $(cat "$work/err")"
grep -q "sleep $a" "$work/err" || fail "the child is not named: $(cat "$work/err")"
grep -q "sleep $b" "$work/err" || fail "the daemon is not named: $(cat "$work/err")"
for ((i = 0; i < 20; i++)); do
  pgrep -f "sleep ($a|$b)" >/dev/null || break
  sleep 0.1
done
! pgrep -f "sleep ($a|$b)" >/dev/null || fail "the processes left were not ended"

# A process that ends soon after the command is not a leftover.
python3 "$check" sh -c 'sleep 1 & exit 0' || fail "a process that ends in its grace counted"
echo "ok"
