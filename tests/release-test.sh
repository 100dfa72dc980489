#!/usr/bin/env bash
# Runs the release command in two clones of the source tree and expects the same files, byte for
# byte: the second clone lies in another, deeper folder, and its release is made minutes later,
# in another time zone, under another umask and in another language. Between the two, the
# Windows program, zip and installer are built twice, and the Debian source package and the
# .deb files for amd64 and arm64 too (by sbuild). Each .buildinfo records the date of its build:
# the two are compared but for that date. On a difference it prints what diffoscope says of it.
# Also checks that the release holds the files it should, with right checksums, and that it
# refuses a tree with uncommitted changes. The first release is kept in KEPT_DIST, where the
# Debian checks (scripts/debian-ci) build it again. Needs root, as the release does.
#
#   release-test.sh SOURCE_DIR KEPT_DIST
set -u
source=$1
kept=$2
command -v diffoscope >/dev/null || { echo "release-test: diffoscope is missing"; exit 1; }
if [ "$(id -u)" -ne 0 ]; then
    echo "release-test: SKIPPED, the release needs root (it installs Debian's build tools)"
    exit 77
fi
. "$(dirname "$0")/helpers.sh"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
version=$(project_version "$source")

# A clone at $1 of the source tree as it would be committed.
make_clone() {
    copy_source_tree "$source" "$1" &&
        git -C "$1" init --quiet &&
        git -C "$1" add --all &&
        git -C "$1" -c user.name=test -c user.email=test@example.org commit --quiet -m "release test"
}
first=$out/first/pulsovar
second=$out/second/deeper/folder/another-name
make_clone "$first" && make_clone "$second" || { echo "FAIL: making the clones"; exit 1; }

# The release refuses a tree with uncommitted changes, and leaves no dist/ behind.
echo "not committed" >"$first/NOTES"
if "$first/scripts/release" >"$out/refused.log" 2>&1; then
    fail "the release went ahead with an uncommitted file"
else
    grep -q "uncommitted changes" "$out/refused.log" || fail "the refusal does not say why: $(cat "$out/refused.log")"
fi
[ ! -e "$first/dist" ] || fail "the refused release left dist/"
rm "$first/NOTES"

"$first/scripts/release" >"$out/first.log" 2>&1 || { tail -20 "$out/first.log"; echo "FAIL: the first release"; exit 1; }
(umask 0002 && TZ=Asia/Tokyo LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 "$second/scripts/release") >"$out/second.log" 2>&1 ||
    { tail -20 "$out/second.log"; echo "FAIL: the second release"; exit 1; }

expected="SHA256SUMS pulsovar-$version-win64.exe pulsovar-$version-win64.zip pulsovar_$version.dsc pulsovar_$version.tar.xz pulsovar_${version}_amd64.buildinfo pulsovar_${version}_amd64.deb pulsovar_${version}_arm64.buildinfo pulsovar_${version}_arm64.deb"
[ "$(cd "$first/dist" && LC_ALL=C ls | paste -sd' ')" = "$expected" ] ||
    fail "dist/ holds $(ls "$first/dist" | paste -sd' '), not $expected"
(cd "$first/dist" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
for buildinfo in "$first/dist/"*.buildinfo; do
    grep -q "^Build-Path: /build/reproducible-path/" "$buildinfo" || fail "${buildinfo##*/} was not built in sbuild's fixed path"
done

# A .buildinfo without its build date.
undated() { grep -v '^Build-Date: ' "$1"; }
for file in "$first/dist/"*; do
    name=${file##*/}
    case $name in
    SHA256SUMS) continue ;;
    *.buildinfo)
        cmp -s <(undated "$file") <(undated "$second/dist/$name") && continue
        diff <(undated "$file") <(undated "$second/dist/$name") | head -40
        fail "$name differs from one release to the other, beyond its build date"
        ;;
    *)
        cmp -s "$file" "$second/dist/$name" && continue
        echo "== $name differs; diffoscope says:"
        diffoscope --exclude-directory-metadata=yes "$file" "$second/dist/$name" | head -150
        fail "$name differs from one release to the other"
        ;;
    esac
done
# The checksums are the same, but for those of the .buildinfo files.
diff <(grep -v '\.buildinfo$' "$first/dist/SHA256SUMS") <(grep -v '\.buildinfo$' "$second/dist/SHA256SUMS") ||
    fail "the two SHA256SUMS differ"
rm -rf "$kept"
mkdir -p "$kept"
cp "$first/dist/"* "$kept/"
finish "two releases the same: $(wc -l <"$first/dist/SHA256SUMS") files, kept in $kept"
