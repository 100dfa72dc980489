#!/usr/bin/env bash
# Compiles the Windows resource script with MinGW's windres, so that a broken script or icon
# is caught on Linux, and checks that it carries the icon MAINICON in French (1036), the version
# resource and the library's French catalogue.
#
#   windres-test.sh SOURCE_DIR BUILD_DIR
set -u
source=$1
build=$2
. "$(dirname "$0")/helpers.sh"
windres=x86_64-w64-mingw32-windres
command -v $windres >/dev/null || { echo "FAIL: $windres is missing"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The library's own resources need the wxWidgets for Windows headers, which Linux lacks; the
# host's C preprocessor stands in for MinGW's compiler.
compile() {
    $windres --preprocessor=cpp --preprocessor-arg=-DRC_INVOKED -DPULSOVAR_ICON_ONLY \
        -I "$source/resources" -I "$build/generated" "$source/resources/pulsovar.rc" "$@"
}
compile -O coff -o "$out/pulsovar.o" || { echo "FAIL: the resource script does not compile"; exit 1; }
compile -O res -o "$out/pulsovar.res" || exit 1
$windres -i "$out/pulsovar.res" -O rc -o "$out/dump.rc" || exit 1

status=0
grep -q 'Name: "MAINICON"' "$out/dump.rc" || { echo "FAIL: no icon group MAINICON"; status=1; }
language=$(icon_language "$out/dump.rc")
[ "$language" = "LANGUAGE 12, 1" ] ||
    { echo "FAIL: MAINICON is not in French (1036): '${language:-no language}'"; status=1; }
grep -q 'VALUE "FileVersion", "[0-9]*\.[0-9]*\.[0-9]*\.[0-9]*"' "$out/dump.rc" ||
    { echo "FAIL: no version resource"; status=1; }
grep -qi '^"WXSTD_FR" "MOFILE"' "$out/dump.rc" ||
    { echo "FAIL: no French catalogue (wxstd_fr MOFILE)"; status=1; }
# One 16 x 16 image of 16 colours.
file "$source/resources/pulsovar.ico" | grep -q '1 icon, 16x16, 16 colors' ||
    { echo "FAIL: $(file "$source/resources/pulsovar.ico")"; status=1; }
[ $status -eq 0 ] && echo "ok: MAINICON compiled"
exit $status
