#!/bin/sh
# The console demo in a real terminal (tmux): the frame in bright white on
# blue, keys decoded, the terminal restored after Ctrl+C, a working prompt.
# Skips (status 77) when tmux is not installed.
set -u
demo="$1"
. "$(dirname "$0")/../support/tmux_session.sh"

shell 100 30 tmux-256color
t send-keys -t check "$demo" Enter
wait_for '╔══════' || fail "no frame"

top=$(t capture-pane -t check -p | grep -F '╔═' | head -1)
case "$top" in *╔══════════════════════════════════════════════════════════════════════════════╗*) ;;
  *) fail "top border is not 80 columns: $top" ;; esac
colours=$(t capture-pane -t check -p -e | grep -F '╔═' | head -1)
printf '%s' "$colours" | grep -qE '\[(97|1;37|38;5;15)m?' || fail "frame is not bright white"
printf '%s' "$colours" | grep -qE '(\[|;)44m' || fail "frame background is not colour 4 (blue)"
printf '%s' "$colours" | grep -qE '(\[|;)41m' && fail "frame background is red"

t send-keys -t check Up
wait_for 'Key 18432' || fail "Up did not decode to 18432"
t send-keys -t check 'é'
wait_for 'Key   130' || fail "é did not decode to 130"

t send-keys -t check C-c
wait_for 'TAVORIN aborted by user!' || fail "no abort message after Ctrl+C"
t send-keys -t check 'echo "status=$?"' Enter
wait_for 'status=130' || fail "exit status after Ctrl+C is not 130"
t send-keys -t check 'stty -a | tr " " "\n" | grep -xE "echo|icanon" | tr "\n" " "; echo modes' Enter
wait_for 'echo icanon modes' || wait_for 'icanon echo modes' || fail "terminal modes not restored"
t send-keys -t check 'echo prompt-$((6*7))' Enter
wait_for 'prompt-42' || fail "shell prompt does not work after exit"
passed
