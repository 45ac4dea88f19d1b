#!/bin/sh
# The layer check refuses a planted include against each of its rules, and
# command-line code outside its namespace: a copy of the tree's sources
# with one such line added must fail it, naming the file; the copy as it
# stands must pass.
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/layers.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT INT TERM
bad=0
copy() {
  rm -rf "$work/tree" && mkdir "$work/tree"
  for dir in engine words console unix screens cli tools; do
    [ -d "$root/$dir" ] && cp -R "$root/$dir" "$work/tree/$dir"
  done
}
copy
if ! sh "$here/layers_check.sh" "$work/tree" >"$work/out" 2>&1; then
  echo "the unchanged tree fails the check:"; cat "$work/out"; bad=1
fi
# The copy with the line added to layer/file fails the check, naming the file.
refused() {  # layer file line
  copy
  printf '%s\n' "$3" >>"$work/tree/$1/$2"
  if sh "$here/layers_check.sh" "$work/tree" >"$work/out" 2>&1; then
    echo "not refused: $3 in $1/$2"; bad=1
  elif ! grep -q "$1/$2" "$work/out"; then
    echo "refused without naming $1/$2:"; cat "$work/out"; bad=1
  fi
}
# layer, file in it, include planted
while read -r layer file include; do
  refused "$layer" "$file" "#include $include"
done <<'PLANTS'
engine conversion.cpp "words/list_text.h"
engine conversion.cpp "console/console.h"
words list_text.cpp "console/report.h"
words list_text.cpp "screens/windows.h"
words list_text.cpp "cli/run.h"
console report.cpp "engine/engine.h"
console report.cpp "screens/windows.h"
console report.cpp "cli/run.h"
console report.cpp "unix/terminfo.h"
unix terminfo.cpp "screens/windows.h"
unix terminfo.cpp "cli/run.h"
unix terminfo.cpp "engine/engine.h"
unix terminfo.cpp <term.h>
screens program.cpp "unix/terminal_console.h"
screens program.cpp "cli/command_line.h"
cli run.cpp "console/console.h"
cli run.cpp "screens/windows.h"
screens program.cpp <ncurses.h>
engine conversion.cpp <string>
engine common_date.h <charconv>
engine months.cpp <cstdio>
PLANTS
# The engine makes and reads no text: a planted line of code that does is
# refused; the same words in a comment are not.
while read -r file line; do
  refused engine "$file" "$line"
done <<'LINES'
conversion.cpp std::string planted(int n) { return std::to_string(n); }
months.h inline int planted(char* out, int n) { return std::snprintf(out, 8, "%d", n); }
common_date.cpp int planted(const char* text) { return atoi(text); }
months.cpp void planted(char* out, int n) { std::to_chars(out, out + 8, n); }
LINES
copy
printf '%s\n' '// std::string, snprintf(), <charconv>: the words make the text' >>"$work/tree/engine/months.h"
if ! sh "$here/layers_check.sh" "$work/tree" >"$work/out" 2>&1; then
  echo "a comment naming text is refused:"; cat "$work/out"; bad=1
fi
# Command-line code planted outside its namespace.
refused cli run.cpp "$(printf 'namespace tavorin {\n}')"
[ $bad -eq 0 ] && echo "PASS: every planted include and line refused"
exit $bad
