#!/usr/bin/env bash
# After a long series of frames the terminal shows exactly what the text
# memory holds, glyph and colours as seen in every cell of the screen and its
# frame (a full block may be drawn as a blank of its colour):
# an update sent to the wrong place or a colour code left out would show here.
source "$(dirname "$0")/common.bash"

[ -n "${REPLAY_FRAMES:-}" ] || fail "REPLAY_FRAMES does not name the frame replay tool"

# Replays the frames of a seed with the settings given, waits for their
# expectations and captures the pane; end_replay lets the replay end.
replay() {
  type_line "$1 $REPLAY_FRAMES $WORK/expected $2 400 2>$LOG; echo EXIT=\$?"
  for ((i = 0; i < 100; i++)); do
    [ -s "$WORK/expected" ] && break
    sleep 0.1
  done
  [ -s "$WORK/expected" ] || fail "the replay wrote no expectations"
  sleep 0.5
  screen_with_colours >"$WORK/shown"
}
end_replay() {
  keys Space
  wait_for "EXIT=0" 30
  rm -f "$WORK/expected"
  stop_shell
}

# A terminal one row short shows a growth's picture whole: the last two rows
# share the terminal's last row, each cell as its upper and lower half.
start_shell 80 24
replay REPLAY_SOLID=1 5
python3 - "$TEST_DIR" "$WORK/shown" "$WORK/expected" <<'PY' || fail "80 x 24: the terminal does not show the whole picture"
import sys
sys.path.insert(0, sys.argv[1])
from pane_cells import cells, seen
shown, _, _ = cells(open(sys.argv[2], encoding="utf-8").read())
colour = {}
for line in open(sys.argv[3]):
    row, column, fore, back = line.split()
    colour[int(row), int(column)] = (fore, back)
wrong = []
for row in range(24):
    for column in range(40):
        if row < 23:
            want = seen(" ", colour[row, column][1], colour[row, column][1])
        else:
            upper, lower = colour[23, column], colour[24, column]
            want = seen(" ", upper[1], upper[1]) if upper == lower else ("\u2580", upper[0], lower[1])
        for x in (2 * column, 2 * column + 1):
            got = seen(*shown.get((row, x), ("(none)", "none", "none")))
            if got != want:
                wrong.append(f"terminal row {row} column {x}: expected {want}, shown {got}")
if wrong:
    print(f"{len(wrong)} cells differ, the first:", *wrong[:10], sep="\n  ", file=sys.stderr)
    sys.exit(1)
PY
end_replay

# Text on every row loses the first or the last: a mark beside the screen says
# which (82 x 24), or the terminal's title where there is no room (80 x 24).
start_shell 82 24
replay "" 7
marks=$(screen | python3 -c 'import sys; rows = sys.stdin.read().split("\n"); print(repr(rows[0][:1] + rows[23][:1]))')
[ "$marks" = "'▲ '" ] || [ "$marks" = "' ▼'" ] ||
  fail "82 x 24: the marks beside the first and last rows are $marks"
end_replay
start_shell 80 24
replay "" 7
[[ "$(tmux -L "$SOCKET" display-message -p -t test '#{pane_title}')" == "lifeforms - row "*" the terminal" ]] ||
  fail "80 x 24: the title does not say which row is left out"
end_replay

# terminal size, cells drawn narrow, seed, terminal type; xterm-256color has
# the repeat and the erase in the background, which tmux takes too
for case in "100 30 wide 1 tmux-256color" "100 30 wide 2 tmux-256color" \
  "42 27 narrow 3 tmux-256color" "100 30 wide 4 tmux-direct" "100 30 wide 5 xterm-256color" \
  "42 27 narrow 6 xterm-256color"; do
  read -r columns rows width seed term <<<"$case"
  start_shell "$columns" "$rows" "$term"
  settings=""
  [ "$width" = narrow ] && settings="REPLAY_NARROW=1"
  [ "$term" = tmux-direct ] && settings="$settings REPLAY_DIRECT=1"
  replay "$settings" "$seed"
  erases=$([ "$term" = xterm-256color ] && echo 1 || echo 0)
  python3 - "$TEST_DIR" "$WORK/shown" "$WORK/expected" "$columns" "$rows" "$width" "$erases" <<'PY' || fail "$case: the terminal does not show the frames"
import sys
sys.path.insert(0, sys.argv[1])
from pane_cells import cells, seen
shown_file, expected_file, columns, rows, width = sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
erases = sys.argv[7] == "1"
cell_width = 2 if width == "wide" else 1
top = (rows - 25) // 2
left = (columns - 40 * cell_width) // 2
shown, _, _ = cells(open(shown_file, encoding="utf-8").read())
wrong = []
for line in open(expected_file):
    row, column, glyph, fore, back = line.split()
    y, x = top + int(row), left + int(column)
    got = seen(*shown.get((y, x), ("(none)", "none", "none")))
    glyph = " " if glyph == "SP" else glyph
    # Compared as seen (a blank shows no foreground, a full block no
    # background); a glyph the terminal cannot draw may have a stand-in.
    # A capture leaves out the cells erased at a line's end (the erase of
    # terminals that have one); the model terminal of the unit tests sees them.
    if erases and glyph == " " and got[0] == "(none)":
        continue
    if glyph == "?" and got[1:] != (fore, back) or glyph != "?" and got != seen(glyph, fore, back):
        wrong.append(f"row {row} column {column}: expected {glyph!r} {fore}/{back}, shown {got[0]!r} {got[1]}/{got[2]}")
if wrong:
    print(f"{len(wrong)} cells differ, the first:", *wrong[:10], sep="\n  ", file=sys.stderr)
    sys.exit(1)
PY
  end_replay
done
echo "ok"
