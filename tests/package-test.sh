#!/usr/bin/env bash
# Builds the Debian package and checks its control data and files. With
# PULSOVAR_INSTALL_PACKAGE=1 (as root), it also installs it with apt-get, runs the installed
# program from the PATH as a user would, and removes the package again.
#
#   package-test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
. "$(dirname "$0")/helpers.sh"

cpack --config "$build/CPackConfig.cmake" -B "$out" >/dev/null || { echo "FAIL: cpack"; exit 1; }
deb=$(ls "$out"/pulsovar_*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { echo "FAIL: no pulsovar_*.deb"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pulsovar ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = sound ] || fail "Section is '$(field Section)'"
depends=$(field Depends)
# The libraries, found by the shared-library dependencies, and the library's French texts.
for library in libwxgtk3.2-1 libwxbase3.2-1 libstdc++6 libc6 wx3.2-i18n; do
    echo "$depends" | grep -q "$library" || fail "Depends lacks $library: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/pulsovar ./usr/share/applications/org.example.Pulsovar.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.example.Pulsovar.svg \
    ./usr/share/metainfo/org.example.Pulsovar.metainfo.xml; do
    echo "$files" | grep -qx "$path" || fail "the package lacks $path"
done

if [ "${PULSOVAR_INSTALL_PACKAGE:-0}" = 1 ]; then
    if dpkg-query -W pulsovar >/dev/null 2>&1; then
        fail "a pulsovar package is installed already; not touching it"
    else
        cp "$deb" "$out/pulsovar.deb"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$out/pulsovar.deb" >/dev/null ||
            fail "apt-get install"
        [ "$(command -v pulsovar)" = /usr/bin/pulsovar ] || fail "pulsovar is not on the PATH"
        "$source/tests/program-test.sh" pulsovar "$build/tests/x_taps" "$build/tests/x_drop" || fail "the installed program"
        DEBIAN_FRONTEND=noninteractive apt-get remove -y -q pulsovar >/dev/null
    fi
fi

finish "$(basename "$deb")"
