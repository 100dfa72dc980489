#!/usr/bin/env bash
# Builds the Debian source and binary packages from the source tree as Debian does
# (dpkg-buildpackage) and checks them: the changelog's version is the project's, the binary
# package's control data and files are right, and Debian's package checker, lintian, finds no
# error, no warning and no lack of hardening in either. With PULSOVAR_INSTALL_PACKAGE=1 (as
# root), it also installs the package with apt-get, runs the installed program from the PATH as
# a user would, and removes the package again: it waits for another apt or dpkg at work to end,
# and whatever way it ends, it leaves no package of its own installed. (The package's own test
# runs in an isolated testbed, as Debian's CI runs it: scripts/debian-ci.)
#
#   package-test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
for tool in dpkg-buildpackage dpkg-deb lintian; do
    command -v $tool >/dev/null || { echo "package-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"
out=$(mktemp -d)
installed=0
# apt-get, waiting up to 10 minutes for another apt or dpkg to let go of dpkg's lock.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q "$@"; }
cleanup() {
    [ $installed = 1 ] && dpkg-query -W pulsovar >/dev/null 2>&1 && apt_get purge pulsovar >/dev/null
    rm -rf "$out"
}
trap cleanup EXIT

version=$(project_version "$source")
changelog_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
[ "$changelog_version" = "$version" ] ||
    fail "debian/changelog is at version '$changelog_version', the project at '$version'"

tree=$out/pulsovar-$version
copy_source_tree "$source" "$tree" || { echo "FAIL: copying the source tree"; exit 1; }
if ! (cd "$tree" && dpkg-buildpackage -us -uc) >"$out/build.log" 2>&1; then
    tail -30 "$out/build.log"
    echo "FAIL: dpkg-buildpackage"
    exit 1
fi
grep -q "tests passed, 0 tests failed" "$out/build.log" || fail "the package build ran no test"
arch=$(dpkg --print-architecture)
deb=$out/pulsovar_${version}_$arch.deb
changes=$out/pulsovar_${version}_$arch.changes
for file in "$deb" "$changes" "$out/pulsovar_$version.dsc" "$out/pulsovar_$version.tar.xz"; do
    [ -f "$file" ] || { echo "FAIL: dpkg-buildpackage made no ${file##*/}"; exit 1; }
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pulsovar ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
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
    ./usr/share/doc/pulsovar/copyright ./usr/share/doc/pulsovar/changelog.gz \
    ./usr/share/doc/pulsovar/examples/labwc-rc.xml; do
    echo "$files" | grep -qx "$path" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$out/installed"
packaged_version=$(zcat "$out/installed/usr/share/doc/pulsovar/changelog.gz" | sed -n '1s/^pulsovar (\(.*\)) .*/\1/p')
[ "$packaged_version" = "$version" ] ||
    fail "the packaged changelog is for version '$packaged_version', the package $version"

# Every tag of the source and the binary packages, down to the informational ones, where the
# hardening tags are. Lintian's complaint that it runs as root is no tag.
# Debian 12's lintian knows the policy only up to its own version, 4.6.2, and warns of any newer
# Standards-Version; the package follows Debian 13's, 4.7.2.
suppress=()
dpkg --compare-versions "$(dpkg-query -W -f='${Version}' lintian)" lt 2.117 &&
    suppress=(--suppress-tags newer-standards-version)
lintian --pedantic --display-info "${suppress[@]}" "$changes" >"$out/lintian" 2>&1
grep -v '^running with root privileges' "$out/lintian"
grep -q '^[EW]: ' "$out/lintian" && fail "lintian reports errors or warnings"
grep -q ' hardening-' "$out/lintian" && fail "lintian finds the program built without hardening"

if [ "${PULSOVAR_INSTALL_PACKAGE:-0}" = 1 ]; then
    if dpkg-query -W pulsovar >/dev/null 2>&1; then
        fail "a pulsovar package is installed already; not touching it"
    else
        installed=1
    fi
    if [ $installed = 1 ] && ! apt_get install "$deb" >"$out/install.log" 2>&1; then
        tail -5 "$out/install.log"
        fail "apt-get install"
    elif [ $installed = 1 ]; then
        [ "$(command -v pulsovar)" = /usr/bin/pulsovar ] || fail "pulsovar is not on the PATH"
        "$source/tests/program-test.sh" pulsovar "$build/tests/x_taps" "$build/tests/x_drop" ||
            fail "the installed program"
        if apt_get remove pulsovar >"$out/remove.log" 2>&1; then
            for path in /usr/bin/pulsovar /usr/share/doc/pulsovar /usr/share/man/man1/pulsovar.1.gz; do
                [ ! -e "$path" ] || fail "$path is left after the removal"
            done
        else
            tail -5 "$out/remove.log"
            fail "apt-get remove"
        fi
    fi
fi

finish "$(basename "$deb") and its source package"
