#!/usr/bin/env bash
# Builds the Debian package and checks its control data and files, and that Debian's package
# checker, lintian, finds no error, no warning and no lack of hardening in it. With
# PULSOVAR_INSTALL_PACKAGE=1 (as root), it also installs it with apt-get, runs the installed
# program from the PATH as a user would, and removes the package again.
#
#   package-test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
for tool in cpack dpkg-deb lintian; do
    command -v $tool >/dev/null || { echo "package-test: $tool is missing"; exit 1; }
done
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

[ -n "$(field Description | sed -n 2p)" ] || fail "no extended description"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/pulsovar ./usr/share/applications/org.example.Pulsovar.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.example.Pulsovar.svg \
    ./usr/share/metainfo/org.example.Pulsovar.metainfo.xml ./usr/share/man/man1/pulsovar.1.gz \
    ./usr/share/doc/pulsovar/copyright ./usr/share/doc/pulsovar/changelog.gz; do
    echo "$files" | grep -qx "$path" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$out/tree"
changelog_version=$(zcat "$out/tree/usr/share/doc/pulsovar/changelog.gz" | sed -n '1s/^pulsovar (\(.*\)) .*/\1/p')
[ "$changelog_version" = "$(field Version)" ] ||
    fail "the changelog is for version '$changelog_version', the package $(field Version)"

# Every tag, down to the informational ones, where the hardening tags are. Lintian's complaint
# that it runs as root is no tag.
lintian --pedantic --display-info "$deb" >"$out/lintian" 2>&1
grep -v '^running with root privileges' "$out/lintian"
grep -q '^[EW]: ' "$out/lintian" && fail "lintian reports errors or warnings"
grep -q ' hardening-' "$out/lintian" && fail "lintian finds the program built without hardening"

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
        for path in /usr/bin/pulsovar /usr/share/doc/pulsovar /usr/share/man/man1/pulsovar.1.gz; do
            [ ! -e "$path" ] || fail "$path is left after the removal"
        done
    fi
fi

finish "$(basename "$deb")"
