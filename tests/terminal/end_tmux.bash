# Ends a tmux server and every process its panes started. A program that outlives
# its terminal by more than a few seconds is killed: a sanitizer build's leak check
# at exit can stall for good once its process group has lost its terminal, and it
# would hold a core for the rest of the run.
end_tmux() {
  local socket=$1 sessions pid i
  sessions=$(tmux -L "$socket" list-panes -a -F '#{pane_pid}' 2>/dev/null || true)
  tmux -L "$socket" kill-server 2>/dev/null || true
  [ -n "$sessions" ] || return 0
  for ((i = 0; i < 50; i++)); do
    pid=""
    for session in $sessions; do pid+=$(pgrep -s "$session" 2>/dev/null || true); done
    [ -z "$pid" ] && return 0
    sleep 0.1
  done
  for session in $sessions; do pkill -KILL -s "$session" 2>/dev/null || true; done
}
