#!/bin/sh
# The lean program's dynamic section: the C library and its loader only (no
# libstdc++.so, no libm.so), and the relocations packed where the linker
# packs them.
#   lean_link_check.sh PROGRAM PACKED (1 when the linker packs them)
program=$1
packed=$2
command -v readelf >/dev/null 2>&1 || { echo "SKIP: readelf is not installed"; exit 77; }
dynamic=$(readelf -dW "$program") || { echo "FAIL: readelf cannot read $program"; exit 1; }
status=0
needed=$(printf '%s\n' "$dynamic" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in $needed; do
    case $library in
        libc.so.*|ld-linux*.so.*|libdl.so.*) ;;
        libm.so.*)
            echo "FAIL: the program needs $library: a maths function (floor, round, sqrt, ...)"
            echo "      is called from its code; write that arithmetic in plain operations"
            echo "      (engine/trigonometry.h does so for the sun)."
            echo "      readelf -Ws --dyn-syms $program | grep GLIBC shows which."
            status=1 ;;
        libstdc++.so.*)
            echo "FAIL: the program loads $library: TAVORIN_LEAN links the C++ runtime in"
            status=1 ;;
        *)
            echo "FAIL: the program needs $library; the lean program loads only the C library"
            status=1 ;;
    esac
done
if [ "$packed" = 1 ] && ! printf '%s\n' "$dynamic" | grep -q '(RELR)'; then
    echo "FAIL: the linker takes -z pack-relative-relocs, but the program has no DT_RELR"
    status=1
fi
[ $status = 0 ] && echo "needed: $(echo $needed)"
exit $status
