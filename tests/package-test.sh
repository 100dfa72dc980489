#!/usr/bin/env bash
# The release's Debian package for this machine, as it is handed out: its control data (the
# changelog's version is the project's, the libraries and the library's French texts among its
# dependencies) and the files it installs. The package installed with apt, run from the PATH
# and tested is autopkgtest's job (debian/tests, the checks autopkgtest_RELEASE); installed,
# removed and purged with nothing left, piuparts' (piuparts_test).
#
#   package-test.sh RELEASE_DIR SOURCE_DIR
set -u
release=$(realpath "$1")
source=$(realpath "$2")
for tool in dpkg-deb dpkg-parsechangelog; do
    command -v $tool >/dev/null || { echo "package-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

version=$(project_version "$source")
changelog_version=$(dpkg-parsechangelog -l "$source/debian/changelog" -SVersion)
[ "$changelog_version" = "$version" ] ||
    fail "debian/changelog is at version '$changelog_version', the project at '$version'"
deb=$release/pulsovar_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: the release has no ${deb##*/}"; exit 1; }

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
for path in ./usr/bin/pulsovar ./usr/share/applications/org.example.pulsovar.desktop \
    ./usr/share/icons/hicolor/scalable/apps/org.example.pulsovar.svg \
    ./usr/share/metainfo/org.example.pulsovar.metainfo.xml ./usr/share/man/man1/pulsovar.1.gz \
    ./usr/share/doc/pulsovar/copyright ./usr/share/doc/pulsovar/changelog.gz \
    ./usr/share/doc/pulsovar/examples/labwc-rc.xml; do
    echo "$files" | grep -qx "$path" || fail "the package lacks $path"
done
dpkg-deb -x "$deb" "$out/installed"
packaged_version=$(zcat "$out/installed/usr/share/doc/pulsovar/changelog.gz" | sed -n '1s/^pulsovar (\(.*\)) .*/\1/p')
[ "$packaged_version" = "$version" ] ||
    fail "the packaged changelog is for version '$packaged_version', the package $version"

finish "$(basename "$deb")"
