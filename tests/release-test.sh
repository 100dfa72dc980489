#!/usr/bin/env bash
# The release, made once for all the checks that take its files: the release command runs in a
# clone of the source tree as it would be committed (uncommitted changes in one commit) and
# writes into KEPT. Checks
# that the release holds the files it should, that SHA256SUMS matches them and leaves out only
# the build records and the page's own files, that each .deb was built in sbuild's fixed folder
# in a system of the oldest Debian release it promises (whatever the machine's own), and that
# the release command refuses a tree with uncommitted changes and a folder of other files; and
# that the Windows program records neither a folder of the machine that built it nor the day;
# and that the builds' logs, kept with it, hold no compiler warning on the program's own sources.
#
#   release-test.sh SOURCE_DIR KEPT
set -u
source=$1
kept=$2
. "$(dirname "$0")/helpers.sh"
. "$source/scripts/debian-tools.sh"
. "$source/scripts/wxmsw.sh"
version=$(project_version "$source")

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
clone=$out/pulsovar
copy_source_tree "$source" "$clone" &&
    git -C "$clone" init --quiet &&
    git -C "$clone" add --all &&
    git -C "$clone" -c user.name=test -c user.email=test@example.org commit --quiet -m "release test" ||
    { echo "FAIL: making the clone"; exit 1; }

# The release refuses a tree with uncommitted changes, and makes no folder.
echo "not committed" >"$clone/NOTES"
if "$clone/scripts/release" --out "$out/refused" >"$out/refused.log" 2>&1; then
    fail "the release went ahead with an uncommitted file"
else
    grep -q "uncommitted changes" "$out/refused.log" || fail "the refusal does not say why: $(cat "$out/refused.log")"
fi
[ ! -e "$out/refused" ] || fail "the refused release made its folder"
rm "$clone/NOTES"

# Nor does it empty a folder that holds other files than a release.
mkdir "$out/other" && echo "somebody's" >"$out/other/notes.txt"
if "$clone/scripts/release" --out "$out/other" >"$out/refused.log" 2>&1; then
    fail "the release went ahead in a folder of other files"
else
    grep -q "other files than a release" "$out/refused.log" || fail "the refusal does not say why: $(cat "$out/refused.log")"
fi
[ "$(ls "$out/other")" = notes.txt ] || fail "the refused release touched the folder: $(ls "$out/other")"

"$clone/scripts/release" --out "$kept" >"$out/release.log" 2>&1 ||
    { tail -30 "$out/release.log"; echo "FAIL: the release"; exit 1; }
grep '^== ' "$out/release.log"

downloads="pulsovar-$version-win64.exe pulsovar-$version-win64.zip pulsovar_$version.dsc pulsovar_$version.tar.xz pulsovar_${version}_amd64.deb pulsovar_${version}_arm64.deb"
site="LICENSE.txt SHA256SUMS index.html pulsovar-dark.png pulsovar-dark-2x.png pulsovar-steady.png
    pulsovar-steady-2x.png pulsovar-unsteady.png pulsovar-unsteady-2x.png"
records="pulsovar_${version}_amd64.buildinfo pulsovar_${version}_arm64.buildinfo"
holds=$(cd "$kept" && LC_ALL=C ls -p | grep -v / | paste -sd' ')
expected=$(printf '%s\n' $downloads $site $records | LC_ALL=C sort | paste -sd' ')
[ "$holds" = "$expected" ] || fail "the release holds $holds, not $expected"
[ "$(cut -d' ' -f3 "$kept/SHA256SUMS" | LC_ALL=C sort | paste -sd' ')" = "$downloads" ] ||
    fail "SHA256SUMS lists $(cut -d' ' -f3 "$kept/SHA256SUMS" | paste -sd' '), not $downloads"
(cd "$kept" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
for buildinfo in "$kept/"*.buildinfo; do
    grep -q "^Build-Path: /build/reproducible-path/" "$buildinfo" ||
        fail "${buildinfo##*/} was not built in sbuild's fixed folder"
    debian_expect_built_in "$buildinfo" "$RELEASE_DEBIAN" || failures=$((failures + 1))
done
# Nor does the Windows program record a folder of the machine that built it, which would make it
# differ from one builder to another (the rebuild, on this machine, takes the same wxWidgets and
# would not see it): neither wxWidgets' nor that of the release's build, under TMPDIR.
mkdir "$out/unzipped" && python3 -m zipfile -e "$kept/pulsovar-$version-win64.zip" "$out/unzipped" ||
    fail "the zip could not be unpacked"
for program in "$out"/unzipped/*/pulsovar.exe; do
    [ -f "$program" ] || { fail "the zip holds no pulsovar.exe"; break; }
    # Its texts, narrow and wide (UTF-16, as wxWidgets keeps them on Windows).
    { strings -a "$program"; strings -a -e l "$program"; } >"$out/texts"
    for folder in "$WXMSW_CACHE" "${TMPDIR:-/tmp}"; do
        grep -qF "$folder" "$out/texts" &&
            fail "the Windows program records the folder $folder"
    done
    # Nor the day it was built on, nor that of its wxWidgets (as __DATE__ writes them), unless
    # that is the day of wxWidgets' source, which it records instead (a new upload built on the
    # day it was made).
    source_day=""
    for dated in "$WXMSW_CACHE"/wxwidgets3.2-*/.source-date; do
        [ -f "$dated" ] && source_day=$(LC_ALL=C date -u -d "@$(cat "$dated")" '+%b %e %Y')
    done
    for built in "$out/release.log" "$WXMSW_CACHE"/wxwidgets3.2-*/.complete; do
        [ -e "$built" ] || continue
        day=$(LC_ALL=C date -r "$built" '+%b %e %Y')
        [ "$day" != "$source_day" ] || continue
        grep -qF "$day" "$out/texts" &&
            fail "the Windows program records the day it was built, $day (${built##*/})"
    done
done
# The builds' logs, kept with the release: the Windows program's and both Debian packages',
# with no compiler warning on the program's own sources.
for log in windows.log "sbuild-$RELEASE_DEBIAN-amd64.log" "sbuild-$RELEASE_DEBIAN-arm64.log"; do
    [ -s "$kept/build-logs/$log" ] || fail "the release keeps no build log $log"
done
expect_no_own_warnings "$kept"/build-logs/*.log || failures=$((failures + 1))
finish "the release in $kept: $(wc -l <"$kept/SHA256SUMS") downloads, their build records and their page"
