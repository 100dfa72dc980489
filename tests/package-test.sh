#!/usr/bin/env bash
# The release's Debian package for this machine, as a user meets it: its control data and files
# (the changelog's version is the project's), then installed with apt-get, the installed program
# run from the PATH as a user would, and the package removed again
# (tests/package-install-test.sh), in a private copy of the machine that goes with the test:
# whatever way it ends, the machine never has the package. Not run as root, or where no such
# copy can be made (unless the system goes with the check: PULSOVAR_THROWAWAY_SYSTEM=1), it is
# skipped after the control data and files, and says why; without a display, at once.
#
#   package-test.sh RELEASE_DIR SOURCE_DIR PATH/TO/x_taps PATH/TO/x_drop
set -u
release=$(realpath "$1")
source=$(realpath "$2")
taps=$(realpath "$3")
drop=$(realpath "$4")
for tool in dpkg-deb dpkg-parsechangelog; do
    command -v $tool >/dev/null || { echo "package-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "package-test: SKIPPED, no X display (DISPLAY is not set): run it under tests/with-display"
    exit 77
fi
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

# Installed, run and removed in a private copy of this machine: whatever way the test ends, the
# machine never has the package.
if [ "$(id -u)" -ne 0 ]; then
    [ $failures -eq 0 ] || finish
    echo "package-test: SKIPPED after its control data and files: installing the package needs root"
    exit 77
fi
in_machine_copy "$release" "$source" "$(dirname "$taps")" "$(dirname "$drop")" -- \
    "$source/tests/package-install-test.sh" "$deb" "$source" "$taps" "$drop"
status=$?
if [ $status -eq 77 ]; then
    [ $failures -eq 0 ] || finish
    echo "package-test: SKIPPED after its control data and files (see above)"
    exit 77
fi
[ $status -eq 0 ] || fail "the package installed with apt"

finish "$(basename "$deb")"
