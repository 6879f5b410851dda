# Shared by the terminal tests: the program runs in a shell inside a detached
# tmux session of its own, keys are sent with send-keys, and the screen is read
# with capture-pane. Sourced with: program path, source dir.
set -euo pipefail

TEST_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
PROGRAM=$(realpath "$1")
SOURCE_DIR=$(realpath "$2")
WORK=$(mktemp -d)
SOCKET="lifeforms-test-$$-$RANDOM"
LOG="$WORK/log"
# shellcheck source=end_tmux.bash
source "$TEST_DIR/end_tmux.bash"

cleanup() {
  end_tmux "$SOCKET"
  sleep 0.2
  rm -rf "$WORK" 2>/dev/null || { sleep 1; rm -rf "$WORK"; }
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  tmux -L "$SOCKET" capture-pane -p -t test >&2 || true
  if [ -s "$LOG" ]; then
    echo "--- the program's error output:" >&2
    cat "$LOG" >&2
  fi
  exit 1
}

# A LINK file: return flag, colour mode, speed setting.
write_link() {
  printf ' %s             %s             %s \r\n\x1a' "$1" "$2" "$3" >"$WORK/LINK"
}

# The data files: those in data/ where there are any, and simple pictures
# where data/ has none yet.
make_data() {
  if [ -d "$SOURCE_DIR/data" ]; then
    cp -R "$SOURCE_DIR/data/." "$WORK/" 2>/dev/null || true
  fi
  rm -f "$WORK/LINK"
  python3 - "$WORK" <<'EOF'
import os, struct, sys
work = sys.argv[1]
def picture(name, offset, length, fill):
    path = os.path.join(work, name)
    if os.path.exists(path):
        return
    data = bytearray()
    for i in range(length // 2):
        data += fill(offset // 2 + i)
    with open(path, "wb") as f:
        f.write(b"\xfd" + struct.pack("<HHH", 0xB800, offset, length) + bytes(data))
# Each background page shows its number, white on its own colour.
picture("KZ-PAGES.PIC", 2048, 14336,
        lambda cell: bytes([ord("0") + cell // 1024, 0x0F | ((cell // 1024) << 4)]))
picture("KZ-TITLE.PIC", 0, 2000, lambda cell: bytes([219, 0x0E]))
# An empty zoo and an empty seed catalog.
for name, text in (("ZOONAMES.SEQ", b""), ("SEEDNUMS.SEQ", b" 0 \r\n" * 9 + b"\x1a")):
    path = os.path.join(work, name)
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(text)
EOF
}

# Starts a shell in a pane of the given size (100 x 30 by default) in the work
# directory, with the terminal type given (tmux-256color by default).
start_shell() {
  local columns=${1:-100} rows=${2:-30} term=${3:-tmux-256color}
  tmux -L "$SOCKET" -f /dev/null new-session -d -s test -x "$columns" -y "$rows" -c "$WORK" \
    "env -i PATH='$PATH' HOME='$WORK' HISTFILE=/dev/null TERM=$term LANG=C.UTF-8 bash --norc --noprofile"
  tmux -L "$SOCKET" set-option -g status off >/dev/null
  type_line "PS1='$ '"
}

stop_shell() { end_tmux "$SOCKET"; }

# The process id of the program running in the pane's shell.
program_pid() {
  local shell_pid
  shell_pid=$(tmux -L "$SOCKET" display-message -p -t test '#{pane_pid}')
  pgrep -P "$shell_pid" | head -1
}

cursor() { tmux -L "$SOCKET" display-message -p -t test '#{cursor_flag} #{cursor_x} #{cursor_y}'; }

type_line() { tmux -L "$SOCKET" send-keys -t test -l "$1" && tmux -L "$SOCKET" send-keys -t test Enter; }
keys() { tmux -L "$SOCKET" send-keys -t test "$@"; }
screen() { tmux -L "$SOCKET" capture-pane -p -t test; }
screen_with_colours() { tmux -L "$SOCKET" capture-pane -p -e -N -t test; }

# Runs the program in the pane; its exit status is shown as "EXIT=n" after it.
run_program() {
  type_line "$PROGRAM 2>$LOG; echo EXIT=\$?"
}

# A text as the program shows it in the two-column look: each character, then a blank.
wide() { printf '%s' "$1" | sed 's/./& /g; s/ $//'; }

# Waits until the screen holds the text (fixed string), for up to 10 seconds.
wait_for() {
  local text=$1 limit=${2:-100}
  for ((i = 0; i < limit; i++)); do
    if [[ "$(screen)" == *"$text"* ]]; then return 0; fi
    sleep 0.1
  done
  fail "the screen never showed: $text"
}

# Checks that the terminal is back in its normal modes: the pane's shell can
# run commands and stty reports echo and canonical input.
expect_terminal_restored() {
  type_line "stty -a | tr ' ' '\n' | grep -xE 'echo|icanon|-echo|-icanon' | tr '\n' ' '; echo; echo RESTORED-\$((6 * 7))"
  wait_for "RESTORED-42" 50
  local modes
  modes=$(screen | grep -E '^(-?echo|-?icanon) ' | tail -1 || true)
  [[ "$modes" == *"echo icanon"* || "$modes" == *"icanon echo"* ]] || fail "terminal modes not restored: $modes"
}

# The glyph and colours at a pane cell (0-based column and row) as
# "glyph foreground background", colours as capture-pane gives them
# (5;N for a 256-colour index, plain numbers for the eight ANSI ones).
cell_at() {
  screen_with_colours | python3 "$TEST_DIR/pane_cells.py" "$1" "$2"
}

# A screen cell (row, column from 1) where the framed screen starts at pane column 10,
# row 2, two columns per cell.
at() { cell_at $((10 + 2 * ($2 - 1))) $((1 + $1)); }

# Whether the text (in the two-column look) leaves the screen within a second.
gone() {
  for ((j = 0; j < 10; j++)); do
    [[ "$(screen)" != *"$(wide "$1")"* ]] && return 0
    sleep 0.1
  done
  return 1
}

# Esc stops a growth (a blinking "*" in the corner), a second Esc ends the run.
# Keys typed in the second before a run starts are thrown away, so the first Esc
# is repeated until the run has stopped.
end_growth() {
  local stopped="" i j
  for ((i = 0; i < 5; i++)); do
    keys Escape
    for ((j = 0; j < 15; j++)); do
      [ "$(at 1 1)" = "* 5;207 5;16" ] && stopped=yes && break
      sleep 0.1
    done
    [ -n "$stopped" ] && break
  done
  [ -n "$stopped" ] || fail "Esc did not stop the growth"
  keys Escape
}

# A text as it shows on the screen, without the blank after its last character
# (the screen may hold anything there).
shown() {
  local text
  text=$(wide "$1")
  printf '%s' "${text% }"
}

# Sends keys and waits until the screen (with its colours) has changed.
keys_then_change() {
  local before
  before=$(screen_with_colours)
  keys "$@"
  for ((i = 0; i < 100; i++)); do
    [ "$(screen_with_colours)" != "$before" ] && return 0
    sleep 0.1
  done
  fail "the screen did not change after: $*"
}

# Runs a program with --window on a display of its own (Xvfb), in the work
# directory, until it has loaded the window module of the path given, then
# ends it with Ctrl-C's signal; prints "status N", after what went wrong.
# Prints nothing where xvfb-run is not installed.
window_briefly() {
  command -v xvfb-run >/dev/null || return 0
  cat >"$WORK/window.sh" <<SCRIPT
cd "$WORK"
"$1" --window 2>"$LOG" &
pid=\$!
for ((i = 0; i < 100; i++)); do
  grep -q "$2" "/proc/\$pid/maps" 2>/dev/null && grep -q libSDL2 "/proc/\$pid/maps" && break
  sleep 0.1
done
grep -q "$2" "/proc/\$pid/maps" || echo "$2 is not loaded"
sleep 0.5
kill -INT \$pid
wait \$pid
echo "status \$?"
SCRIPT
  # The display libraries SDL loads keep memory the leak checker cannot name a library for.
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "-screen 0 1024x768x24" bash "$WORK/window.sh"
}
