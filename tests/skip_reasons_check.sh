#!/bin/sh
# make test names each skipped test with its reason: a script's "Skipped: why",
# a GoogleTest skip's message, and nothing for the tests that ran.
set -u
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cat > "$dir/LastTest.log" <<'LOG'
1/3 Testing: spooler_print
1/3 Test: spooler_print
Output:
----------------------------------------------------------
Skipped: not root (cupsd needs it)
<end of output>
Test Passed.
2/3 Test: Oracle.AgreesWithHebcal  # GetParam() = 3
Output:
----------------------------------------------------------
[ RUN      ] Oracle.AgreesWithHebcal
/src/tests/engine/holidays_test.cpp:355: Skipped
hebcal is not installed

[  SKIPPED ] Oracle.AgreesWithHebcal (0 ms)
<end of output>
3/3 Test: Plain.Runs
Output:
----------------------------------------------------------
[ RUN      ] Plain.Runs
[       OK ] Plain.Runs (0 ms)
<end of output>
LOG
got=$("$here/support/skip_reasons.sh" "$dir/LastTest.log")
want='Skipped, and why:
  Oracle.AgreesWithHebcal: hebcal is not installed
  spooler_print: not root (cupsd needs it)'
[ "$got" = "$want" ] || { printf 'skip reasons:\n%s\nwanted:\n%s\n' "$got" "$want"; exit 1; }
printf '3/3 Test: Plain.Runs\nOutput:\nran\n<end of output>\n' > "$dir/LastTest.log"
got=$("$here/support/skip_reasons.sh" "$dir/LastTest.log")
[ -z "$got" ] || { printf 'a run without skips printed:\n%s\n' "$got"; exit 1; }
echo passed
