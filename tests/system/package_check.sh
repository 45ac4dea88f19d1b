#!/bin/sh
# The Debian package of this build: made by cpack from the build's own
# install rules, passed by lintian with no error and no warning, and, once
# extracted, carrying its documents and running its programs. Skips (status
# 77) where cpack, dpkg-deb or lintian is missing.
set -u
build="$1"
source_dir="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not found: skipped"; exit 77; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/tavorin-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/tavorin_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb made"

# lintian's own verdict, errors and warnings both; its notes (I:) are advice.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
status=$?
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian finds errors or warnings"
[ $status -eq 0 ] || { cat "$work/lintian.log"; fail "lintian failed ($status)"; }

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x failed"
root="$work/root"
for f in usr/bin/tavorin usr/bin/tavorin-replay \
         usr/share/man/man1/tavorin.1.gz usr/share/man/man1/tavorin-replay.1.gz \
         usr/share/doc/tavorin/README.md usr/share/doc/tavorin/copyright \
         usr/share/doc/tavorin/changelog.gz; do
  [ -f "$root/$f" ] || fail "$f not in the package"
done
if [ -f "$source_dir/docs/tavorin.bash-completion" ]; then
  [ -f "$root/usr/share/bash-completion/completions/tavorin" ] || fail "no bash completion in the package"
fi

out=$(printf '{Wait:11}{Snap}' | "$root/usr/bin/tavorin-replay" --today 01-01-2000 --keys -)
printf '%s' "$out" | grep -qF 'MAIN MENU SELECTIONS' || fail "the packaged tavorin-replay does not reach the main menu"

if command -v man >/dev/null 2>&1; then
  for page in tavorin tavorin-replay; do
    # In the C locale too: a reader without UTF-8 must get no warning.
    warnings=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1 warnings: $warnings"
  done
fi
echo "PASS"
