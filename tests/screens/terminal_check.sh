#!/bin/sh
# The program in a real terminal (tmux): title, main frame and colours, a
# menu move, a conversion, the closing screen, Ctrl+C, the screen-error ways
# out, and a terminal left as it was. Skips (status 77) without tmux.
set -u
: "${TAVORIN_VERSION:?the version the title screen shows}"
program="$1"
. "$(dirname "$0")/../support/tmux_session.sh"
highlighted() {  # menu item text: shown white on black
  i=0
  while [ $i -lt 150 ]; do
    t capture-pane -t check -p -e | grep -F -- "$1" | grep -qE '40m' && return 0
    sleep 0.1; i=$((i + 1))
  done
  return 1
}
modes_restored() {
  t send-keys -t check 'stty -a | tr " " "\n" | grep -xE "echo|icanon" | tr "\n" " "; echo modes' Enter
  wait_for 'echo icanon modes' || wait_for 'icanon echo modes' || fail "terminal modes not restored"
}

# Each run's command line echoes its status, so that nothing typed for the
# shell can reach the program while it ends.
shell 100 30 tmux-256color
t send-keys -t check "$program; echo \"abort-status=\$?.\"" Enter
wait_for "Version $TAVORIN_VERSION" || fail "no title screen"
t send-keys -t check x
wait_for 'MAIN MENU SELECTIONS' || fail "no main menu after a key"
frame=$(t capture-pane -t check -p -e | grep -F '╔═' | head -1)
printf '%s' "$frame" | grep -qE '(\[|;)44m' || fail "frame background is not blue"
printf '%s' "$frame" | grep -qE '(\[|;)41m' && fail "frame background is red"
# The highlight (white on black) moves from item 1 to item 2.
t capture-pane -t check -p -e | grep -F 'Hebrew to Common Date' | grep -qE '40m' && fail "item 2 highlighted at start"
t send-keys -t check Down
highlighted 'ebrew to Common Date' || fail "Down did not move the highlight"
# A conversion, with both calendars.
t send-keys -t check c
wait_for 'Common date (mm dd yyyy)?' || fail "no date prompt"
t send-keys -t check C-y '7 4 2000' Enter
wait_for 'July 4, 2000 ==> Tammuz 1, 5760' || fail "no conversion result"
wait_for 'Tammuz 5760' || fail "no Hebrew calendar"
wait_for 'Press any key to proceed...' || fail "no pause prompt"
t send-keys -t check C-c
wait_for 'TAVORIN aborted by user!' || fail "no abort message after Ctrl+C"
wait_for 'abort-status=130.' || fail "exit status after Ctrl+C is not 130"
modes_restored

# Information and back, then QUIT: the closing screen, and a key ends with
# status 0.
t send-keys -t check clear Enter "$program; echo \"quit-status=\$?.\"" Enter
wait_for "Version $TAVORIN_VERSION" || fail "no title screen (second run)"
step x 'MAIN MENU SELECTIONS' "no main menu (second run)"
step i 'INFORMATION' "no information window"
step x 'MAIN MENU SELECTIONS' "no main menu after the information window"
step q 'SHALOM!' "no closing screen"
step x 'quit-status=0.' "exit status after QUIT is not 0"
modes_restored

# Screen errors: not a terminal, no usable terminal, too small.
t send-keys -t check clear Enter "$program </dev/null; echo \"pipe-status=\$?.\"" Enter
wait_for 'pipe-status=1.' || fail "not a terminal: status is not 1"
wait_for 'Program aborted due to screen error...' || fail "not a terminal: no message"
t send-keys -t check clear Enter "TERM=dumb $program; echo \"dumb-status=\$?.\"" Enter
wait_for 'dumb-status=1.' || fail "TERM=dumb: status is not 1"
wait_for 'Program aborted due to screen error...' || fail "TERM=dumb: no message"

# Terminals that wrap at once at their last column, at exactly 80 x 25: the
# frame's last corner is drawn (auto margins off for it, or inserted), and
# nothing scrolls the frame's top away.
for term in ansi teraterm; do
  shell 80 25 $term
  t send-keys -t check "$program" Enter
  wait_for 'Version 1.08' || fail "$term: no title screen"
  step x 'MAIN MENU SELECTIONS' "$term: no main menu"
  sleep 0.3
  t capture-pane -t check -p | sed -n 25p | grep -q '╝$' || fail "$term: the last corner is not drawn"
  t capture-pane -t check -p | sed -n 1p | grep -q '^╔' || fail "$term: the screen scrolled"
  step q 'SHALOM!' "$term: no closing screen"
  t send-keys -t check x
done

# A terminal without a screen of the shell's own and that cannot hide the
# cursor (vt100): in a menu the cursor stands on the highlighted item, not
# where the drawing ended; on the way out the screen is cleared and the
# message stands on its own line, and after QUIT no closing words stay.
shell 80 25 vt100
t send-keys -t check "$program; echo \"abort-status=\$?.\"" Enter
wait_for 'Version 1.08' || fail "vt100: no title screen"
step x 'MAIN MENU SELECTIONS' "vt100: no main menu"
t send-keys -t check Down
sleep 0.3
t send-keys -t check Up
sleep 0.5
[ "$(t display -p -t check '#{cursor_y}')" = 7 ] || fail "vt100: the cursor is not on the highlighted item"
t send-keys -t check C-c
wait_for 'abort-status=130.' || fail "vt100: exit status after Ctrl+C is not 130"
t capture-pane -t check -p | sed -n 1p | grep -qx 'TAVORIN aborted by user!' || fail "vt100: the message is not on a line of its own at the top"
t capture-pane -t check -p | grep -q '[║═]' && fail "vt100: the frame stayed on the screen"
t send-keys -t check clear Enter "$program; echo \"quit-status=\$?.\"" Enter
wait_for 'Version 1.08' || fail "vt100: no title screen (second run)"
step x 'MAIN MENU SELECTIONS' "vt100: no main menu (second run)"
step q 'SHALOM!' "vt100: no closing screen"
step x 'quit-status=0.' "vt100: exit status after QUIT is not 0"
t capture-pane -t check -p | grep -q 'SHALOM!' && fail "vt100: the closing words stayed above the prompt"

shell 60 20 tmux-256color
t send-keys -t check "$program; echo \"small-status=\$?.\"" Enter
wait_for 'small-status=1.' || fail "60 x 20: status is not 1"
wait_for 'Program aborted due to screen error...' || fail "60 x 20: no message"
modes_restored

passed
