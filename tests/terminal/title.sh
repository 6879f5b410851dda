#!/usr/bin/env bash
# A fresh start in a real terminal: the greeting, the speed question, the title
# with its prompt, the main menu, and the way out.
# Arguments: the lifeforms program, the source directory.
set -euo pipefail

program=$(realpath "$1")
source_dir=$2
work=$(mktemp -d)
socket="lifeforms-title-$$"

# shellcheck source=end_tmux.bash
source "$(dirname "$(realpath "${BASH_SOURCE[0]}")")/end_tmux.bash"
cleanup() {
  end_tmux "$socket"
  rm -rf "$work"
}
trap cleanup EXIT

# The shipped data when the pictures are there; plain stand-ins otherwise.
if [[ -f "$source_dir/data/KZ-PAGES.PIC" && -f "$source_dir/data/KZ-TITLE.PIC" ]]; then
  cp "$source_dir"/data/* "$work"/
else
  python3 - "$work" <<'EOF'
import struct, sys
work = sys.argv[1]
def picture(name, offset, data):
    with open(f"{work}/{name}", "wb") as f:
        f.write(bytes([0xFD]) + struct.pack("<HHH", 0xB800, offset, len(data)) + data)
picture("KZ-PAGES.PIC", 2048, bytes([ord("P"), 0x17]) * 7168)
picture("KZ-TITLE.PIC", 0, bytes([ord("T"), 0x0E]) * 1000)
EOF
fi
[[ -f "$work/ZOONAMES.SEQ" ]] || : >"$work/ZOONAMES.SEQ"
[[ -f "$work/SEEDNUMS.SEQ" ]] || printf ' 0 \r\n%.0s' {1..9} >"$work/SEEDNUMS.SEQ"
printf ' 0             0             0 \r\n\x1a' >"$work/LINK"

tmux -L "$socket" new-session -d -x 100 -y 30 -c "$work" \
  "'$program'; echo \"exit status \$?\"; sleep 60"

screen_text() { tmux -L "$socket" capture-pane -p 2>/dev/null || true; }

# Waits until the screen shows the text, as one terminal column a cell or as
# two (each glyph followed by a blank).
wait_for() {
  local text=$1 spaced
  spaced=$(printf '%s' "$text" | sed 's/./& /g')
  spaced=${spaced% }  # capture-pane drops blanks at the ends of lines
  for _ in $(seq 1 300); do
    local shown
    shown=$(screen_text)
    if grep -qF -- "$text" <<<"$shown" || grep -qF -- "$spaced" <<<"$shown"; then return 0; fi
    if grep -q "exit status" <<<"$shown"; then break; fi
    sleep 0.1
  done
  echo "FAIL: the screen never showed \"$text\"; it shows:" >&2
  screen_text >&2
  exit 1
}

send() { tmux -L "$socket" send-keys "$@"; }

wait_for "Do you want this in color?"
send y
wait_for "6. Something even faster"
send 1
wait_for "PRESS ANY KEY TO BEGIN"
send Space
wait_for " Your options are:"
send 5
wait_for " Are you ready to end the program?"
send y
wait_for "exit status 0"

# The two answers on the command line: no greeting, the title at once.
tmux -L "$socket" kill-server 2>/dev/null || true
printf ' 0             0             0 \r\n\x1a' >"$work/LINK"
tmux -L "$socket" new-session -d -x 100 -y 30 -c "$work" \
  "'$program' --colour yes --machine-speed 1; echo \"exit status \$?\"; sleep 60"
# Unanswered, the colour question would wait here for ever.
wait_for "PRESS ANY KEY TO BEGIN"
send Space
wait_for " Your options are:"
send 5
wait_for " Are you ready to end the program?"
send y
wait_for "exit status 0"
echo "PASS: greeting, speed question, title and menu; the questions answered by options"
