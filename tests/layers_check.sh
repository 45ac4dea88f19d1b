#!/bin/sh
# The layers, calls going one way: engine/ includes only itself; words/ the
# engine and itself; console/ the words and itself, never the Unix side;
# unix/ (the terminal, keys, signals, printer) the console, the words and
# itself, never the screens; screens/ the engine, the words, the console and
# itself; cli/ (the command line) the engine, the words and itself, never
# the console or the screens; tools/ anything. No curses header is included: the terminal
# is driven from its terminfo entry. Any other include fails the check.
set -u
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 1
bad=0
check() {  # layer allowed-layers...
  layer=$1; shift
  [ -d "$layer" ] || return 0
  find "$layer" \( -name '*.h' -o -name '*.cpp' \) -exec \
    grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]*/' {} + | sort |
  awk -v layer="$layer" -v allowed=" $* " '{
    target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
    if (index(allowed, " " target " ") == 0) {
      split($0, where, ":")
      print where[1] ":" where[2] ": " layer "/ must not include " target "/"
    }
  }'
}
found=$(check engine engine; check words words engine; check console console words;
        check unix unix console words; check screens screens console words engine;
        check cli cli words engine)
if [ -n "$found" ]; then
  printf '%s\n' "$found"
  bad=1
fi
# The program reads terminfo itself: no curses header anywhere.
curses=$(grep -rlE '#[[:space:]]*include[[:space:]]*<(n?curses|term)\.h>' engine words console unix screens cli tools 2>/dev/null | sort)
if [ -n "$curses" ]; then
  echo "no curses header is included; found in:" $curses
  bad=1
fi
[ $bad -eq 0 ] && echo "PASS: layers one way"
exit $bad
