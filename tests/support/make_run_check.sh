#!/bin/sh
# The README's `make run`, as a newcomer types it, in a real terminal (tmux):
# it must build, start the program, reach the main menu, and QUIT with
# status 0.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tests/support/tmux_session.sh"
version=$(sed -n 's/^project(tavorin VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
shell 100 30 tmux-256color
t send-keys -t check "cd '$root' && make run; echo \"run-status=\$?.\"" Enter
i=0
until t capture-pane -t check -p | grep -qF "Version $version"; do
  i=$((i + 1))
  [ $i -lt 3000 ] || fail "make run did not start the program"
  t capture-pane -t check -p | grep -qE 'run-status=[0-9]' && fail "make run ended before the program started"
  sleep 0.1
done
step x 'MAIN MENU SELECTIONS' "no main menu"
step q 'SHALOM!' "no closing screen after QUIT"
step x 'run-status=0.' "make run did not end with status 0"
passed
