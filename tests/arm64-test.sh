#!/usr/bin/env bash
# The released arm64 package, on an amd64 machine with no arm64 hardware and no arm64 system
# installed: installable on the Debian release given, from the archive's own arm64 indexes (the
# release, its updates and its security updates, in an apt set-up of mmdebstrap's own), and run
# by qemu-user as a Cortex-A72, the processor of a Raspberry Pi 4, from a root of the package
# and its dependencies, unpacked with no maintainer script run (the program's loader and
# libraries are the root's; a file that the root lacks, qemu's -L takes from this machine, so
# a missing data file goes unseen here): the window opens on this display, takes
# the tests' taps to a steady tempo in its title, resets, and shows the About box on close, then
# ends with nothing on stderr (tests/tap-reset-close-test.sh). The engine's tests, cross-built
# from the source package in the system that cross-builds the release's arm64 package
# (scripts/debian-system RELEASE build-arm64), run under qemu-user too. Nothing is registered
# for the machine: qemu is called by name, and the machine's dpkg architectures and binfmt_misc
# registrations are checked to be as they were.
#
#   arm64-test.sh RELEASE ARM64_DEB SOURCE_TARBALL PATH/TO/x_taps     on a display
set -u
release=$1 deb=$(realpath "$2") source_tarball=$(realpath "$3") taps=$(realpath "$4")
tree=$(cd "$(dirname "$0")/.." && pwd)
. "$tree/tests/helpers.sh"
. "$tree/scripts/packages.sh"
. "$tree/scripts/debian-tools.sh"
[ -n "${DISPLAY:-}" ] || { echo "arm64-test: SKIPPED, no X display (run it under tests/with-display)"; exit 77; }
for file in "$deb" "$source_tarball" "$taps"; do
    [ -f "$file" ] || { echo "arm64-test: $file is missing"; exit 1; }
done
# What the check may change of the machine, and must not: nothing is registered for arm64, not
# even by the packages it installs where they are missing (qemu's may register itself).
machine_state() {
    dpkg --print-foreign-architectures
    ls /proc/sys/fs/binfmt_misc 2>/dev/null
}
before=$(machine_state)
debian_tools_init
ensure_packages "${ARM64_TEST_PACKAGES[@]}"
# Open to the ids of mmdebstrap's user namespace, which reads the package from here.
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf --one-file-system "$work"' EXIT
qemu=("$QEMU_AARCH64" -cpu cortex-a72)

# Prints the path, within the root $1, that the absolute path $2 leads to there, following its
# links as the root's own programs would (an absolute link leads within the root); fails if any
# part of it is missing there.
resolve_in_root() {
    python3 - "$1" "$2" <<'PY'
import os, sys
root, path = sys.argv[1:]
parts, here, links = [p for p in path.split("/") if p], "/", 0
while parts:
    part = parts.pop(0)
    if part in ("", "."):
        continue
    if part == "..":
        here = os.path.dirname(here)
        continue
    step = os.path.join(here, part)
    if os.path.islink(root + step):
        links += 1
        if links > 40:
            sys.exit(f"{path}: too many links")
        target = os.readlink(root + step)
        parts = target.split("/") + parts
        if target.startswith("/"):
            here = "/"
        continue
    if not os.path.exists(root + step):
        sys.exit(f"{step} is missing in the root")
    here = step
print(here)
PY
}

# --- Installable: apt, given the arm64 archive of the release, finds every dependency.
case_name="installable"
cp "$deb" "$work/"
chmod 644 "$work/${deb##*/}"
# (apt, outside the root, hands the package's path to the extraction within it: the package is
# copied there, at that path, and goes once it is unpacked.)
if ! mmdebstrap --mode=unshare --variant=extract --architectures=arm64 --skip=output/dev \
    --setup-hook="mkdir -p \"\$1$work\" && cp \"$work/${deb##*/}\" \"\$1$work/\"" \
    --extract-hook="rm -r \"\$1$work\"" \
    --include="$work/${deb##*/}" "$release" "$work/root.tar" >"$work/mmdebstrap.log" 2>&1; then
    grep -E '^(E:| )' "$work/mmdebstrap.log" | head -20
    fail "${deb##*/} is not installable on Debian's $release arm64"
    finish
fi
root=$work/root
mkdir "$root" && tar -C "$root" -xf "$work/root.tar" && rm "$work/root.tar" ||
    { fail "unpacking the root"; finish; }
echo "ok [$case_name]: ${deb##*/} with its dependencies from Debian's $release arm64, $(du -sm "$root" | cut -f1) MB"

# --- The root: the program's loader is the root's own (Debian 13 finds it through its merged
# /usr), and what the packages' triggers make is made, without running anything they hold but
# gdk-pixbuf's own arm64 tool.
case_name="root"
interpreter=$(readelf -l "$root/usr/bin/pulsovar" | sed -n 's/.*Requesting program interpreter: \(.*\)\]$/\1/p')
[ -n "$interpreter" ] || fail "the program names no loader"
resolve_in_root "$root" "$interpreter" >/dev/null || fail "the loader $interpreter is not in the root"
glib-compile-schemas "$root/usr/share/glib-2.0/schemas" || fail "the GSettings schemas"
fc-cache --sysroot "$root" || fail "the font cache"
query=$(find "$root/usr/lib" -name gdk-pixbuf-query-loaders -type f | head -1)
loaders=$(find "$root/usr/lib" -type d -path '*/gdk-pixbuf-2.0/2.10.0' | head -1)
if [ -z "$query" ] || [ -z "$loaders" ]; then
    fail "no gdk-pixbuf in the root"
else
    "${qemu[@]}" -L "$root" "$query" >"$loaders/loaders.cache" || fail "gdk-pixbuf's loaders"
fi
[ $failures -eq 0 ] && echo "ok [$case_name]"

# --- Run and tapped as on a Raspberry Pi 4.
case_name="run"
printf '#!/bin/sh\nexec %s -L "%s" "%s/usr/bin/pulsovar" "$@"\n' "${qemu[*]}" "$root" "$root" >"$work/pulsovar"
chmod +x "$work/pulsovar"
"$tree/tests/tap-reset-close-test.sh" "$work/pulsovar" "$taps" || fail "the arm64 program"

# --- The engine's tests, cross-built as the release's arm64 package is (the release's system
# for it: Debian's cross compilers and the arm64 Build-Depends), and run under qemu.
case_name="engine"
mkdir "$work/source" "$work/out" && chmod 777 "$work/out" &&
    tar -C "$work/source" --strip-components=1 -xf "$source_tarball" || { fail "the source"; finish; }
cross=$("$tree/scripts/debian-system" --path "$release" build-arm64)
[ -f "$cross" ] || { fail "no cross-building system $cross: scripts/debian-system $release build-arm64 makes it"; finish; }
# (Cross-built, the test says it cannot run them there, and skips.)
build="cd /root/source && { CXX=aarch64-linux-gnu-g++ LDFLAGS=-static AUTOPKGTEST_TMP=/root/out sh debian/tests/engine; [ \$? -eq 77 ]; }"
if ! debian_in_tarball "$release" "$cross" --customize-hook="copy-in $work/source /root" --customize-hook='mkdir -p "$1/root/out"' \
    --customize-hook="chroot \"\$1\" sh -c '$build'" \
    --customize-hook="copy-out /root/out/engine_tests $work/out" >"$work/cross.log" 2>&1; then
    grep -v '^I: ' "$work/cross.log" | tail -20
    fail "cross-building the engine's tests"
elif ! "${qemu[@]}" "$work/out/engine_tests" --gtest_brief=1; then
    fail "the engine's tests under qemu"
fi

[ "$(machine_state)" = "$before" ] || fail "the check changed this machine: $(machine_state)"
finish "${deb##*/} installable and run on Debian's $release arm64"
