#!/usr/bin/env bash
# The programs installed into a prefix: --version, --help and refused options;
# where the data lives; a first start from an empty folder with an empty home
# fills the user's data folder and says so once; the installed partners find
# each other; a second start keeps a changed zoo; --window opens a window with
# the installed window front end; the uninstall removes it all.
# Arguments: the lifeforms program (in its build folder), the source folder.
source "$(dirname "$0")/../terminal/common.bash"

BUILD=$(dirname "$PROGRAM")
PREFIX_DIR="$WORK/prefix"
cmake --install "$BUILD" --prefix "$PREFIX_DIR" >/dev/null
cp "$BUILD/install_manifest.txt" "$WORK/installed-files"
MAIN="$PREFIX_DIR/games/lifeforms"
EDITOR_PROGRAM="$PREFIX_DIR/games/lifeforms-editor"
MANUAL="$PREFIX_DIR/share/man/man6/lifeforms.6.gz"
for file in "$MAIN" "$EDITOR_PROGRAM" "$MANUAL" "$PREFIX_DIR/share/man/man6/lifeforms-editor.6.gz" \
  "$PREFIX_DIR/share/applications/lifeforms.desktop" "$PREFIX_DIR/share/doc/lifeforms/copyright" \
  "$PREFIX_DIR/share/icons/hicolor/48x48/apps/lifeforms.png"; do
  [ -f "$file" ] || fail "not installed: $file"
done
# The manual pages read from the build tree too, the editor's among them.
for page in lifeforms.6 lifeforms-editor.6; do
  MANPAGER=cat MANWIDTH=80 man -l "$BUILD/man/$page" 2>"$WORK/man-errors" | grep -q "lifeforms-editor" ||
    fail "man -l cannot read $page of the build tree: $(cat "$WORK/man-errors")"
  [ ! -s "$WORK/man-errors" ] || fail "man -l $page: $(cat "$WORK/man-errors")"
done
zcat "$PREFIX_DIR/share/man/man6/lifeforms-editor.6.gz" | grep -qx '.so man6/lifeforms.6' ||
  fail "the installed editor's page is not an alias of the main one"
for file in "$SOURCE_DIR"/data/*; do
  cmp -s "$file" "$PREFIX_DIR/share/lifeforms/$(basename "$file")" || fail "starter file not installed: $file"
done

HOME_DIR="$WORK/home"
EMPTY="$WORK/empty"
DATA="$HOME_DIR/.local/share/lifeforms"
mkdir -p "$HOME_DIR" "$EMPTY"
in_empty() { (cd "$EMPTY" && env -u XDG_DATA_HOME HOME="$HOME_DIR" "$@"); }

# --version and --help of both programs, without touching the data.
for program in "$MAIN" "$EDITOR_PROGRAM"; do
  name=$(basename "$program")
  version=$(in_empty "$program" --version) || fail "$name --version failed"
  [[ "$version" =~ ^$name\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$name --version says: $version"
  help=$(in_empty "$program" --help) || fail "$name --help failed"
  [[ "$help" == "Usage: $name [OPTION]..."* ]] || fail "$name --help begins: ${help%%$'\n'*}"
  [[ "$help" == *"Here that is: $DATA"* ]] || fail "$name --help does not say where the data lives: $help"
  # Every option it lists is in the manual page.
  while read -r option; do
    zgrep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$MANUAL" || fail "the manual lacks $option"
  done < <(grep -oE '^  --[a-z-]+' <<<"$help" | tr -d ' ')
  set +e
  in_empty "$program" --frobnicate >"$WORK/out" 2>"$WORK/err"
  status=$?
  set -e
  [ "$status" -eq 2 ] || fail "$name --frobnicate ended with $status"
  [ ! -s "$WORK/out" ] || fail "$name --frobnicate wrote: $(cat "$WORK/out")"
  [ "$(cat "$WORK/err")" = "$name: unknown option '--frobnicate' (try '$name --help')" ] ||
    fail "$name --frobnicate says: $(cat "$WORK/err")"
done
[ ! -e "$HOME_DIR/.local" ] || fail "--help or --version made the data folder"

# Where the data lives, as --help tells it.
mkdir -p "$WORK/with-data" "$WORK/xdg"
cp "$SOURCE_DIR"/data/* "$WORK/with-data/"
# Started in a folder, with a setting of the environment and an option (either may be empty).
where() {
  # shellcheck disable=SC2086
  (cd "$1" && env -u XDG_DATA_HOME HOME="$HOME_DIR" $2 "$MAIN" --help $3 | grep '^Here')
}
while IFS='|' read -r folder setting option expected; do
  shown=$(where "$folder" "$setting" "$option")
  [ "$shown" = "Here that is: $expected" ] || fail "in $folder with '$setting $option': $shown"
done <<TABLE
$WORK/with-data|||$WORK/with-data
$EMPTY|||$DATA
$EMPTY|XDG_DATA_HOME=$WORK/xdg||$WORK/xdg/lifeforms
$WORK/with-data||--data-dir=../zoo|$WORK/zoo
TABLE

# A home the data folder cannot be made in: a clear error, before any screen.
: >"$WORK/a-file"
set +e
(cd "$EMPTY" && env -u XDG_DATA_HOME HOME="$WORK/a-file" "$MAIN" 2>"$WORK/err" </dev/null)
status=$?
set -e
[ "$status" -eq 1 ] || fail "an unwritable home ended with $status"
[ "$(cat "$WORK/err")" = "lifeforms: cannot make the data directory $WORK/a-file/.local/share/lifeforms: Not a directory; choose another with --data-dir DIR" ] ||
  fail "an unwritable home says: $(cat "$WORK/err")"

# The questions of a fresh start and the title, up to the main menu.
through_greeting() {
  keys y
  wait_for "$(wide "6. Something even faster")"
  keys 1
  wait_for "$(wide "PRESS ANY KEY TO BEGIN")"
  keys Space
  wait_for "$(wide " Your options are:")"
}
# From the editor's menu back to the main program, and out.
back_and_out() {
  keys 3
  wait_for "$(wide " Your options are:")"
  keys 5
  wait_for "$(wide " Are you ready to end the program?")"
  keys y
  wait_for "EXIT=0"
}

# The first start: the greeting, the starter files in the data folder.
start_shell
type_line "cd '$EMPTY' && export HOME='$HOME_DIR' && unset XDG_DATA_HOME"
type_line "'$MAIN' 2>$LOG; echo EXIT=\$?"
wait_for "$(wide "IMPORTANT:")"
wait_for "$(wide "Do you want this in color?")"
for file in "$SOURCE_DIR"/data/*; do
  cmp -s "$file" "$DATA/$(basename "$file")" || fail "not in the data folder: $(basename "$file")"
done
through_greeting
# The installed editor, beside the program, works on the same data; and back.
keys 4
wait_for "$(wide " THE LIFE FORM EDITOR")"
wait_for "$(wide " Press 1-2-3:")"
back_and_out
[ "$(cat "$LOG")" = "lifeforms: starter zoo copied to ~/.local/share/lifeforms" ] ||
  fail "the first start said: $(cat "$LOG")"
[ -z "$(ls -A "$EMPTY")" ] || fail "files in the folder it was started from: $(ls -A "$EMPTY")"

# A zoo of the first life form alone; the second start keeps it and says nothing.
python3 - "$DATA" <<'PY'
import sys
data = sys.argv[1]
names = open(f"{data}/ZOONAMES.SEQ", "rb").read().split(b"\r\n")
open(f"{data}/ZOONAMES.SEQ", "wb").write(names[0] + b"\r\n\x1a")
records = open(f"{data}/ZOOLIFES.RND", "rb").read()
open(f"{data}/ZOOLIFES.RND", "wb").write(records[:56])
PY
first=$(head -c 8 "$DATA/ZOONAMES.SEQ" | tr -d ' ')
second=$(head -2 "$SOURCE_DIR/data/ZOONAMES.SEQ" | tail -1 | tr -d ' \r')
cp "$DATA/ZOONAMES.SEQ" "$WORK/names" && cp "$DATA/ZOOLIFES.RND" "$WORK/records"
type_line "clear; '$MAIN' 2>$LOG; echo EXIT=\$?"
wait_for "$(wide "Do you want this in color?")"
through_greeting
keys 4
wait_for "$(wide " Press 1-2-3:")"
keys 1
wait_for "$(wide " Which life form do you want to change?")"
wait_for "$(wide "$first")"
[[ "$(screen)" != *"$(wide "$second")"* ]] || fail "the zoo still shows $second"
keys Enter
wait_for "$(wide " Press 1-2-3:")"
back_and_out
[ ! -s "$LOG" ] || fail "the second start said: $(cat "$LOG")"
cmp -s "$WORK/names" "$DATA/ZOONAMES.SEQ" && cmp -s "$WORK/records" "$DATA/ZOOLIFES.RND" ||
  fail "the changed zoo was not kept"
stop_shell

# The installed window front end opens a window, and only for --window.
[ -f "$PREFIX_DIR/lib/lifeforms/modules/lifeforms-window.so" ] || fail "the window front end is not installed"
for program in "$MAIN" "$EDITOR_PROGRAM"; do
  result=$(window_briefly "$program" "$PREFIX_DIR/lib/lifeforms/modules/lifeforms-window.so")
  [ -z "$result" ] || [ "$result" = "status 130" ] || fail "$(basename "$program") --window: $result"
done

# The uninstall leaves no file behind.
cmake -DMANIFEST="$WORK/installed-files" -P "$SOURCE_DIR/cmake/uninstall.cmake" >/dev/null
left=$(find "$PREFIX_DIR" -type f)
[ -z "$left" ] || fail "left after the uninstall: $left"
for folder in share/lifeforms lib/lifeforms; do
  [ ! -e "$PREFIX_DIR/$folder" ] || fail "$folder left after the uninstall"
done
echo "ok"
