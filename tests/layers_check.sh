#!/bin/sh
# The layers, calls going one way: engine/ includes only itself, and makes
# or reads no text; words/ the engine and itself; console/ the words and
# itself, never the Unix side; unix/ (the terminal, keys, signals, printer)
# the console, the words and itself, never the screens; screens/ the engine,
# the words, the console and itself; cli/ (the command line) the engine, the
# words and itself, never the console or the screens; tools/ anything. No
# curses header is included: the terminal is driven from its terminfo entry.
# Any other include fails the check, and so does command-line code outside
# namespace tavorin::cli.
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
# The engine is the pure calendar: it neither makes nor reads text and does
# no I/O. Its names are constant tables of string_view; text, number reading
# and formatting are the words'. Comments aside.
text=$(find engine \( -name '*.h' -o -name '*.cpp' \) -exec awk '
  { line = $0; sub(/\/\/.*/, "", line) }
  line ~ /#[[:space:]]*include[[:space:]]*<(string|charconv|cstdio|stdio\.h|sstream|iostream|fstream|ostream|istream|iomanip|format|print|locale|clocale|regex|filesystem|unistd\.h|fcntl\.h|sys\/[^>]*)>/ ||
  line ~ /std::(w?string|to_w?string|to_chars|from_chars|sto[a-z]+|cout|cerr|cin|clog)([^_[:alnum:]]|$)/ ||
  line ~ /(^|[^_[:alnum:]])(v?s?n?printf|fprintf|v?s?scanf|fopen|popen|fread|fwrite|fputs|puts|strto[a-z]+|ato[ifl]|getenv)[[:space:]]*\(/ {
    print FILENAME ":" FNR ": engine/ must not make or read text: " $0
  }' {} + 2>/dev/null | sort -t: -k1,1 -k2,2n)
if [ -n "$text" ]; then
  printf '%s\n' "$text"
  bad=1
fi
# The program reads terminfo itself: no curses header anywhere.
curses=$(grep -rlE '#[[:space:]]*include[[:space:]]*<(n?curses|term)\.h>' engine words console unix screens cli tools 2>/dev/null | sort)
if [ -n "$curses" ]; then
  echo "no curses header is included; found in:" $curses
  bad=1
fi
# The conversions' own count of days and year table stay in the engine.
own=$(grep -rlE '#[[:space:]]*include[[:space:]]*"engine/year_table.h"' $(ls -d words console screens cli tools 2>/dev/null) | sort)
if [ -n "$own" ]; then
  echo "engine/year_table.h is the engine's own, included by:" $own
  bad=1
fi
# The command line's code is in tavorin::cli, the name by which the code
# layout (tools/code_layout.ld) keeps it apart from the full screen's.
if [ -d cli ]; then
  outside=$(find cli \( -name '*.h' -o -name '*.cpp' \) -exec \
    grep -HnE '^[[:space:]]*namespace[[:space:]]+tavorin[[:space:]]*\{' {} + | sort)
  if [ -n "$outside" ]; then
    printf '%s\n' "$outside" | awk -F: '{ print $1 ":" $2 ": cli/ code goes in namespace tavorin::cli" }'
    bad=1
  fi
fi
[ $bad -eq 0 ] && echo "PASS: layers one way"
exit $bad
