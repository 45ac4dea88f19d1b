#!/bin/sh
# The program in tmux when the terminal changes under it or lacks colours:
#  - made 60 x 20 in the middle of a conversion, it shows only the notice;
#    made large again, every cell and colour is back as it was, and the run
#    goes on from where it stood;
#  - TERM=vt100 (no colours) and NO_COLOR=1 give the monochrome display: no
#    colour is sent, highlights are reverse video, closed windows leave
#    nothing behind, and a conversion with its calendars, the menus and QUIT
#    work all the way through.
# Skips (status 77) when tmux is not installed.
set -u
: "${TAVORIN_VERSION:?the version the title screen shows}"
program="$1"
. "$(dirname "$0")/../support/tmux_session.sh"
# The status is echoed by the command line that started the program, so no
# key typed for the shell can reach the program while it ends.
gone() {  # text: no longer on the screen
  i=0
  while [ $i -lt 50 ]; do
    t capture-pane -t check -p | grep -qF -- "$1" || return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
status_is() {  # n
  wait_for "status=$1." || fail "exit status is not $1"
}
# Title, main menu, then 25 December 1990 converted: the result, both
# calendars and "Press any key" on the screen.
to_conversion() {
  t send-keys -t check "$program; echo \"status=\$?.\"" Enter
  wait_for "Version $TAVORIN_VERSION" || fail "no title screen"
  t send-keys -t check x
  wait_for 'MAIN MENU SELECTIONS' || fail "no main menu"
  t send-keys -t check c
  wait_for 'Common date' || fail "no date prompt"
  t send-keys -t check C-y '12 25 1990' Enter
  wait_for 'Press any key to proceed' || fail "no conversion result"
  wait_for 'Tevet 8, 5751' || fail "wrong conversion result"
  sleep 0.3
}
# From the result: its menu, back to the main menu, QUIT, status 0.
finish() {
  t send-keys -t check x
  wait_for 'MAKE SELECTION' || fail "no conversion menu"
  t send-keys -t check m
  sleep 0.3
  wait_for 'MAIN MENU SELECTIONS' || fail "main menu not back"
  wait_for 'Month Relationships for Year' || fail "main menu not whole"
  t send-keys -t check q
  wait_for 'SHALOM!' || fail "no closing screen"
  t send-keys -t check x
  status_is 0
}

# Resize to 60 x 20 and back.
shell 100 30 tmux-256color
to_conversion
before=$(t capture-pane -t check -p -e)
t resize-window -t check -x 60 -y 20
wait_for 'Please make the terminal at least 80 x 25.' || fail "no notice at 60 x 20"
sleep 0.3
others=$(t capture-pane -t check -p | grep -v 'Please make the terminal' | grep -c '[^ ]')
[ "$others" -eq 0 ] || fail "60 x 20 shows more than the notice"
t resize-window -t check -x 100 -y 30
i=0
after=$(t capture-pane -t check -p -e)
while [ "$before" != "$after" ] && [ $i -lt 50 ]; do
  sleep 0.1; i=$((i + 1))
  after=$(t capture-pane -t check -p -e)
done
[ "$before" = "$after" ] || {
  printf '%s\n' "$before" > /tmp/tavorin-resize-before.$$
  printf '%s\n' "$after" > /tmp/tavorin-resize-after.$$
  diff /tmp/tavorin-resize-before.$$ /tmp/tavorin-resize-after.$$ | head -20
  rm -f /tmp/tavorin-resize-before.$$ /tmp/tavorin-resize-after.$$
  fail "the screen after the resize differs from before"
}
finish

# Monochrome: a terminal without colours, and NO_COLOR on one with them.
for mono in "vt100" "tmux-256color NO_COLOR=1"; do
  shell 100 30 $mono
  to_conversion
  shot=$(t capture-pane -t check -p -e)
  # Any foreground or background colour (39 and 49 are the defaults).
  printf '%s' "$shot" | grep -qE '\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m' &&
    fail "$mono: colour sent"
  printf '%s' "$shot" | grep -qE '\[([0-9;]*;)?7(;[0-9;]*)?m' || fail "$mono: no reverse video"
  # Closed windows leave nothing behind: the information window under the
  # menu that comes back, the main menu under the date prompt.
  t send-keys -t check x
  wait_for 'MAKE SELECTION' || fail "$mono: no conversion menu"
  t send-keys -t check i
  wait_for 'INFORMATION' || fail "$mono: no information window"
  t send-keys -t check x
  gone 'INFORMATION' || fail "$mono: the information window stayed behind"
  wait_for 'MAKE SELECTION' || fail "$mono: the conversion menu did not come back"
  t send-keys -t check m
  wait_for 'MAIN MENU SELECTIONS' || fail "$mono: no main menu"
  t send-keys -t check c
  wait_for 'Common date (mm dd yyyy)? 12-25-1990' || fail "$mono: no date prompt"
  gone 'MAIN MENU SELECTIONS' || fail "$mono: the main menu stayed under the prompt"
  t send-keys -t check Enter
  wait_for 'Press any key to proceed' || fail "$mono: no conversion result"
  finish
done

passed
