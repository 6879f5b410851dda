#!/usr/bin/env bash
# Runs every fuzz target for the given number of inputs, a few at a time, each on a
# corpus made from data/ and a scratch folder for what it finds. A crash keeps its
# input in WORK/<reader>/ and makes the run fail.
#   run_fuzz.sh BUILD_DIR SOURCE_DIR RUNS [PARALLEL]
set -euo pipefail
build="$1" source="$2" runs="$3" parallel="${4:-2}"
work="$build/fuzz-work"
rm -rf "$work/seeds"
python3 "$source/tests/fuzz/make_corpus.py" "$source/data" "$work/seeds"
readers=(link picture zoo_names zoo_record seed_counts seed_record pattern backup)
status=0
run_one() {
  local reader="$1"
  mkdir -p "$work/$reader/corpus"
  (cd "$work/$reader" &&
    "$build/tests/fuzz/fuzz_$reader" -runs="$runs" -max_len=70000 -print_final_stats=1 \
      corpus "$work/seeds/$reader" >log 2>&1) ||
    { echo "fuzz_$reader: FAILED (see $work/$reader/log)"; return 1; }
  echo "fuzz_$reader: $(grep -m1 'stat::number_of_executed_units' "$work/$reader/log" |
    awk '{print $2}') inputs, no finding"
}
running=0
for reader in "${readers[@]}"; do
  # A new target starts as soon as any one ends.
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  run_one "$reader" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
