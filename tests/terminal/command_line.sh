#!/usr/bin/env bash
# The editor's command-line form runs without a terminal: from a script, with its
# input and output redirected, it lists the zoo and writes pictures; without
# arguments it still needs a terminal and says so.
source "$(dirname "$0")/common.bash"

EDITOR_PROGRAM="$(dirname "$PROGRAM")/EDITOR"
[ -x "$EDITOR_PROGRAM" ] || fail "no EDITOR beside $PROGRAM"
make_data
write_link 0 1 0  # the current directory holds the data
cd "$WORK"

status=0
"$EDITOR_PROGRAM" --list </dev/null >list.txt 2>"$LOG" || status=$?
[ "$status" -eq 0 ] || fail "--list exited with $status"
[ "$(wc -l <list.txt)" -eq "$(tr -d '\032' <ZOONAMES.SEQ | grep -c .)" ] ||
  fail "--list gave $(wc -l <list.txt) lines: $(cat list.txt)"
first=$(awk 'NR == 1 { print $2 }' list.txt)

"$EDITOR_PROGRAM" --export-gif 1 </dev/null >out.txt 2>"$LOG" || fail "--export-gif 1 failed"
[ -s "$first.GIF" ] || fail "no $first.GIF: $(ls)"
[ "$(head -c 6 "$first.GIF")" = "GIF89a" ] || fail "$first.GIF is not a GIF"
"$EDITOR_PROGRAM" --export-png "$first" one.png --scale 2 </dev/null >/dev/null 2>"$LOG" ||
  fail "--export-png failed"
[ "$(head -c 8 one.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
  fail "one.png is not a PNG"
[ ! -s "$LOG" ] || fail "the exports wrote to stderr"

status=0
"$EDITOR_PROGRAM" --export-gif NOSUCH </dev/null >out.txt 2>"$LOG" || status=$?
[ "$status" -eq 1 ] || fail "an unknown name exited with $status"
[ "$(cat "$LOG")" = "EDITOR: the zoo has no life form 'NOSUCH'" ] || fail "message: $(cat "$LOG")"
status=0
"$EDITOR_PROGRAM" --frobnicate </dev/null >out.txt 2>"$LOG" || status=$?
[ "$status" -eq 2 ] || fail "a wrong option exited with $status"
status=0
"$EDITOR_PROGRAM" </dev/null >out.txt 2>"$LOG" || status=$?
[ "$status" -eq 1 ] || fail "the screen without a terminal exited with $status"
grep -q "must be a terminal" "$LOG" || fail "message: $(cat "$LOG")"
# Run from the build tree in a folder without data, the programs take the source
# tree's data/ as the starter files.
if [ -d "$SOURCE_DIR/data" ]; then
  mkdir -p "$WORK/empty" "$WORK/home"
  (cd "$WORK/empty" && env -u XDG_DATA_HOME HOME="$WORK/home" "$EDITOR_PROGRAM" --list) \
    </dev/null >list.txt 2>"$LOG" || fail "--list from an empty folder failed"
  [ "$(wc -l <list.txt)" -eq "$(tr -d '\032' <"$SOURCE_DIR/data/ZOONAMES.SEQ" | grep -c .)" ] ||
    fail "the starter zoo was not listed: $(cat list.txt)"
  grep -q "starter zoo copied to ~/.local/share/lifeforms" "$LOG" || fail "said: $(cat "$LOG")"
  : >"$LOG"
fi
# Bytes from arguments and the environment reach the terminal only as escapes, and a long
# argument is cut: each line below is one start, its output checked byte by byte.
long=$(head -c 100000 /dev/zero | tr '\0' a)
hostile=(
  "--list --data-dir x/$'\e]2;PWNED\a'"
  "--help :XDG_DATA_HOME=$WORK/$'\e[2J'"
  "--list :XDG_DATA_HOME=$WORK/$'\e]2;PWNED\a' :HOME=/nowhere :CD=/"
  "--help :HOME=$'\e[31m/home' :XDG_DATA_HOME="
  "--bogus$'\e[2J'$long"
  "--export-rle $'\e]2;x\a'$long"
  "--export-rle 1 $'\e]2;x\a'.rle"
  "--export-rle 1 - --scale $'\e[2J'"
)
for case in "${hostile[@]}"; do
  args=() env=() where="$WORK"
  for word in $case; do
    word=$(eval "printf '%s' $word")
    case "$word" in
      :CD=*) where=${word#:CD=} ;;
      :*) env+=("${word#:}") ;;
      *) args+=("$word") ;;
    esac
  done
  (cd "$where" && env "${env[@]}" "$EDITOR_PROGRAM" "${args[@]}") </dev/null >out.txt 2>&1 || true
  if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' out.txt; then
    fail "raw control bytes from: $(printf '%q ' "${args[@]}" | cut -c1-200): $(cat -v out.txt | cut -c1-300)"
  fi
  [ "$(wc -c <out.txt)" -lt 4000 ] || fail "$(wc -c <out.txt) bytes of output from a long argument"
done
(exec -a $'ED\e[2JITOR' "$EDITOR_PROGRAM" --bogus) </dev/null >out.txt 2>&1 || true
grep -qF 'ED\x1b[2JITOR: unknown option' out.txt || fail "program name: $(cat -v out.txt)"
echo "PASS"
