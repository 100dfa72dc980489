#!/usr/bin/env bash
# Every file of a release built once more from its source package, as anybody checking it would,
# and under other conditions; expects the same files, byte for byte, and on a difference prints
# what diffoscope finds. A build that fails is reported as the failure it is, not as a
# difference.
#
# What is built again, each side by side with the others:
#   - the source package, by dpkg-source, from its own unpacked tree;
#   - the Windows program, installer and zip, by scripts/windows in that tree;
#   - the .deb files, by sbuild, from a bare system (Debian's essential packages and
#     build-essential: the buildd system that a plain `sbuild -d RELEASE` takes), amd64
#     natively and arm64 cross-built, with what the archive has today; the packages each build
#     ran with must then be those that the released .buildinfo records (Installed-Build-Depends),
#     else the check fails and says which differ;
#   - then the checksums and the page, with the pictures and the licence, from these files.
# What differs from the release's build: the folder (another, deeper one, and another build
# folder in sbuild's system), the clock (a year and a week later, by datefudge), the time zone,
# the language (French here; the C locale in sbuild's system, which has no other), the umask,
# the order in which the file system lists a folder (disorderfs, for the source and Windows
# builds), the kernel version that the build sees (2.6; but for the arm64 package), and the
# number of parallel jobs of the Debian builds (one more than the release's).
# It needs no root: sbuild runs in its unshare mode, and the tree that disorderfs serves is
# mounted in namespaces of the builds' own (elsewhere, below).
# (Debian's reprotest varies much the same, but builds twice and compares its own two builds:
# here the one build again is compared with the files handed out, which proves it of them and
# costs one build less. The variations it would make are made here with the same kind of
# tools: datefudge for the clock, disorderfs for the listing order, setarch for the kernel.)
#
#   rebuild-test.sh RELEASE_DIR
set -u
# (Within those namespaces: the tree UNPACKED served shuffled at SHUFFLED, and COMMAND run there.)
if [ "${1:-}" = --shuffled ]; then
    unpacked=$2 shuffled=$3
    shift 3
    # (In the foreground, as a process of this namespace's, which ends with it.)
    disorderfs -f --shuffle-dirents=yes "$unpacked" "$shuffled" >/dev/null 2>&1 &
    for _ in $(seq 100); do
        mountpoint -q "$shuffled" && break
        sleep 0.1
    done
    mountpoint -q "$shuffled" || { echo "FAIL: disorderfs"; exit 1; }
    cd "$shuffled" && "$@"
    exit
fi
release=$(realpath "$1")
source=$(cd "$(dirname "$0")/.." && pwd)
self=$(realpath "$0")
for tool in datefudge disorderfs diffoscope dpkg-source sbuild; do
    command -v $tool >/dev/null || { echo "rebuild-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"
. "$source/scripts/packages.sh"
. "$source/scripts/debian-tools.sh"
. "$source/scripts/wxmsw.sh"
version=$(project_version "$source")
# A year and a week later, as datefudge makes every program that it is preloaded into see it.
fudge=$((-373 * 24 * 3600))
fudge_library=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/datefudge/datefudge.so
work=$(mktemp -d)
shuffled=$work/another/deeper/folder/pulsovar-$version
trap 'rm -rf "$work"' EXIT

# The same wxWidgets for Windows as the release's build (found without the clock moved on, as
# the archive's signed index would seem stale a year later).
wx=$(wxmsw_prefix) || { echo "FAIL: wxWidgets for Windows"; exit 1; }

# The source package's tree, seen through disorderfs, which lists every folder in another order.
# It is unpacked with the modes that a umask of 022 gives (debian-tools.sh sets it), as the
# release's tree is: dpkg-source unpacks with the caller's umask, and packs the modes it finds.
dpkg-source --no-check -x "$release/pulsovar_$version.dsc" "$work/unpacked" >/dev/null ||
    { echo "FAIL: the source package could not be unpacked"; exit 1; }
mkdir -p "$shuffled"

# Runs a command in the shuffled tree under the conditions of the builds on this machine. The
# tree is served in a mount namespace of the command's own, made as the root of a user
# namespace (which FUSE allows, without root), and the command runs as the caller again, in
# one more user namespace that maps the caller back: so only the command sees that file system
# (Wine, for one, looks at every mount point it finds, and would wait on one that could not be
# served), and it goes with the command, in a PID namespace too, whatever way that ends.
elsewhere() {
    (umask 0002 && TZ=Asia/Tokyo LC_ALL=fr_FR.UTF-8 LANG=fr_FR.UTF-8 \
        unshare --map-root-user --mount --propagation private --pid --fork --kill-child --mount-proc \
        "$self" --shuffled "$work/unpacked" "$shuffled" \
        unshare --map-user="$(id -u)" --map-group="$(id -g)" \
        env LD_PRELOAD="$fudge_library" DATEFUDGE=$fudge setarch x86_64 --uname-2.6 "$@")
}
echo "== the source package"
elsewhere dpkg-source --build . >"$work/source.log" 2>&1 ||
    { tail -20 "$work/source.log"; echo "FAIL: dpkg-source could not make the source package again"; exit 1; }

echo "== the Windows program, zip and installer; the Debian packages for amd64 and arm64"
PULSOVAR_WXMSW_PREFIX=$wx elsewhere scripts/windows >"$work/windows.log" 2>&1 &
windows=$!
# In sbuild's system, datefudge is installed and preloaded into the build (of this machine's
# architecture: a cross build runs the build machine's programs).
cat >"$work/sbuild.conf" <<EOF
\$build_environment = {
    'LD_PRELOAD' => '$fudge_library', 'DATEFUDGE' => '$fudge',
    'TZ' => 'GMT-14', 'LANG' => 'C', 'LC_ALL' => 'C',
};
EOF
export SBUILD_EXTRA_CONFIG=$work/sbuild.conf
for host in amd64 arm64; do
    # (The arm64 build installs arm64's C library, whose installer refuses so old a kernel.)
    SBUILD_WRAPPER=()
    [ $host = arm64 ] || SBUILD_WRAPPER=(setarch x86_64 --uname-2.6)
    (umask 0002 && debian_sbuild "$release/pulsovar_$version.dsc" "$RELEASE_DEBIAN" "$work/debs-$host" \
        $host --add-depends=datefudge:native --jobs=$(($(nproc) + 1)) --build-path=/build/another/deeper/path) &
    eval "sbuild_$host=\$!"
done
built=1
wait $windows || { tail -30 "$work/windows.log"; fail "scripts/windows could not build the program again"; built=0; }
for host in amd64 arm64; do
    eval "wait \$sbuild_$host" || { fail "sbuild could not build the $host package again"; built=0; }
done
[ $built = 1 ] || finish

# The release folder made again of these files, with its checksums and page.
again=$work/again
mkdir "$again"
cp "$shuffled/../pulsovar_$version.dsc" "$shuffled/../pulsovar_$version.tar.xz" \
    "$work/unpacked/build-windows/pulsovar-$version-win64.exe" "$work/unpacked/build-windows/pulsovar-$version-win64.zip" \
    "$work"/debs-*/pulsovar_"${version}"_*.{deb,buildinfo} "$again/"
elsewhere scripts/release-page.py "$again" "$version" . ||
    { fail "the release's checksums and page could not be made again"; finish; }

# Every file, byte for byte, but the build records, which differ in their date, folder and
# environment: what was installed to build is the same.
for file in "$release"/*; do
    name=${file##*/}
    # (The builds' logs, in a folder, are kept with the release, not handed out.)
    [ -f "$file" ] && [ "${name%.buildinfo}" = "$name" ] || continue
    if cmp -s "$file" "$again/$name"; then
        echo "$name: the same"
    else
        fail "$name differs when built again; diffoscope says:"
        diffoscope --exclude-directory-metadata=yes "$file" "$again/$name" | head -150
    fi
done
installed_to_build() { sed -n '/^Installed-Build-Depends:/,/^[^ ]/p' "$1" | grep '^ '; }
for host in amd64 arm64; do
    diff <(installed_to_build "$release/pulsovar_${version}_$host.buildinfo") \
        <(installed_to_build "$again/pulsovar_${version}_$host.buildinfo") >"$work/installed.diff" ||
        { head -20 "$work/installed.diff"; fail "the $host build ran with other packages than the release's"; }
done
finish "$(find "$release" -maxdepth 1 -type f ! -name '*.buildinfo' | wc -l) files made again under other conditions, the same byte for byte"
