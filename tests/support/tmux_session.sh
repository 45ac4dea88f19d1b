# Sourced by the real-terminal checks: a shell in tmux, on a tmux server of
# its own for each shell (a server being killed can still take the next
# connection on its socket), and waits that poll the pane. Skips the check
# (status 77) when tmux is not installed.
command -v tmux >/dev/null 2>&1 || { echo "tmux not found: skipped"; exit 77; }
tmux_run=0
sock=""
t() { tmux -L "$sock" -f /dev/null "$@"; }
fail() { echo "FAIL: $*"; t capture-pane -t check -p; t kill-server 2>/dev/null; exit 1; }
wait_for() {  # text
  i=0
  while [ $i -lt 150 ]; do
    t capture-pane -t check -p | grep -qF -- "$1" && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
step() {  # keys text failure: type the keys, then wait for the text
  t send-keys -t check "$1"
  wait_for "$2" || fail "$3"
}
shell() {  # width height term [env...]
  [ -n "$sock" ] && t kill-server 2>/dev/null
  tmux_run=$((tmux_run + 1))
  sock="tavorin-check-$$-$tmux_run"
  w=$1 h=$2 term=$3
  shift 3
  t new-session -d -s check -x "$w" -y "$h" \
    "env -i PATH=/usr/bin:/bin TERM=$term LANG=C.UTF-8 $* PS1='ready> ' sh" || exit 1
  t resize-window -t check -x "$w" -y "$h" 2>/dev/null
  wait_for 'ready>' || fail "no shell prompt"
}
passed() { t kill-server 2>/dev/null; echo "PASS"; }
