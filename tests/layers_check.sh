#!/bin/sh
# The layers, calls going one way: engine/ includes only itself; words/ the
# engine and itself; console/ the words and itself; screens/ the engine, the
# words, the console and itself; cli/ (the command line) the engine, the
# words and itself, never the console or the screens; tools/ anything. No curses header is
# included: the terminal is driven from its terminfo entry; the engine's
# writable tables are included by the engine alone. Any other include fails the check.
set -u
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root" || exit 1
bad=0
check() {  # layer allowed-layers...
  layer=$1; shift
  allowed=" $* "
  for f in $(find "$layer" -name '*.h' -o -name '*.cpp' | sort); do
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]*/' "$f" |
    while IFS= read -r line; do
      target=$(printf '%s' "$line" | sed 's/.*include[[:space:]]*"\([^"/]*\)\/.*/\1/')
      case "$allowed" in
        *" $target "*) ;;
        *) echo "$f:${line%%:*}: $layer/ must not include $target/"; echo x >&3 ;;
      esac
    done
  done
}
found=$( { check engine engine; check words words engine; check console console words;
           check screens screens console words engine; check cli cli words engine; } 3>&1 1>&2 | wc -l)
[ "$found" -eq 0 ] || bad=1
# The program reads terminfo itself: no curses header anywhere.
curses=$(grep -rlE '#[[:space:]]*include[[:space:]]*<(n?curses|term)\.h>' engine words console screens cli tools | sort)
if [ -n "$curses" ]; then
  echo "no curses header is included; found in:" $curses
  bad=1
fi
# The writable tables are the engine's own.
store=$(grep -rlE '#[[:space:]]*include[[:space:]]*"engine/tables_store.h"' words console screens cli tools | sort)
if [ -n "$store" ]; then
  echo "engine/tables_store.h is the engine's own, included by:" $store
  bad=1
fi
[ $bad -eq 0 ] && echo "PASS: layers one way"
exit $bad
