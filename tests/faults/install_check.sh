#!/bin/sh
# make install's rules from this build: tavorin, tavorin-replay, their
# manual pages, the package's documents and the bash completion land under
# a fresh prefix, the installed programs run, and the manual pages render
# without a warning.
set -u
build="$1"
prefix=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
for f in bin/tavorin bin/tavorin-replay share/man/man1/tavorin.1.gz share/man/man1/tavorin-replay.1.gz \
         share/doc/tavorin/README.md share/doc/tavorin/copyright share/doc/tavorin/changelog.gz \
         share/bash-completion/completions/tavorin; do
  [ -f "$prefix/$f" ] || fail "$f not installed"
done
[ -x "$prefix/bin/tavorin" ] || fail "tavorin is not executable"
out=$(echo '{Wait:11}c{Ctrl+Y}12 25 1990{Enter}{Snap}' | "$prefix/bin/tavorin-replay" --today 01-01-2000 --keys -)
printf '%s' "$out" | grep -qF 'December 25, 1990 ==> Tevet 8, 5751' || fail "installed tavorin-replay does not convert"
"$prefix/bin/tavorin" </dev/null 2>/dev/null
[ $? -eq 1 ] || fail "installed tavorin without a terminal is not status 1"
if command -v man >/dev/null 2>&1; then
  for page in tavorin tavorin-replay; do
    # In the C locale too: a reader without UTF-8 must get no warning.
    warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1 warnings: $warnings"
    MANWIDTH=80 man -l "$prefix/share/man/man1/$page.1.gz" 2>/dev/null | grep -q 'EXIT STATUS' ||
      fail "$page.1 does not render"
  done
fi
echo "PASS"
