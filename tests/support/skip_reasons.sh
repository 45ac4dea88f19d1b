#!/bin/sh
# Names each test the last ctest run skipped, with the reason it gave.
# ctest shows only "(Skipped)"; the reason stays in Testing/Temporary/LastTest.log.
# Usage: skip_reasons.sh LASTTEST_LOG
set -u
log=${1:?usage: skip_reasons.sh LASTTEST_LOG}
[ -r "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); sub(/  # GetParam.*/, ""); name = $0; reason = ""; skipped = 0; next }
  /^Output:$/ { inOutput = 1; next }
  /^<end of output>$/ {
    inOutput = 0
    if (skipped) { print "  " name ": " (reason == "" ? "skipped, no reason given" : reason) }
    next
  }
  !inOutput { next }
  takeNext { takeNext = 0; if ($0 != "") reason = $0; next }
  /: Skipped$/ { skipped = 1; takeNext = 1; next }
  /^\[  SKIPPED \]/ { skipped = 1; next }
  /^Skipped: / { skipped = 1; sub(/^Skipped: /, ""); reason = $0; next }
  /: skipped$/ { skipped = 1; reason = $0; next }
' "$log" | sort -u | {
  lines=$(cat)
  [ -z "$lines" ] || printf 'Skipped, and why:\n%s\n' "$lines"
}
