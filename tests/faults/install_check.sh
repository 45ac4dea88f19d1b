#!/bin/sh
# make install's rules from this build: tavorin, tavorin-replay and the
# manual page land under a fresh prefix, the installed programs run, and the
# manual page renders without a warning.
set -u
build="$1"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/tavorin bin/tavorin-replay share/man/man1/tavorin.1; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/tavorin" ] || fail "tavorin is not executable"
out=$(echo '{Wait:11}c{Ctrl+Y}12 25 1990{Enter}{Snap}' | "$prefix/bin/tavorin-replay" --today 01-01-2000 --keys -)
printf '%s' "$out" | grep -qF 'December 25, 1990 ==> Tevet 8, 5751' || fail "installed tavorin-replay does not convert"
"$prefix/bin/tavorin" </dev/null 2>/dev/null
[ $? -eq 1 ] || fail "installed tavorin without a terminal is not status 1"
if command -v man >/dev/null 2>&1; then
  warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/tavorin.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man page warnings: $warnings"
  MANWIDTH=80 man -l "$prefix/share/man/man1/tavorin.1" 2>/dev/null | grep -q 'EXIT STATUS' ||
    fail "man page does not render"
fi
echo "PASS"
