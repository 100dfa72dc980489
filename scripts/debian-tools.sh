# Debian's own build and test tools, run as Debian runs them, in systems of their own that need
# no root (Linux user namespaces, in their "unshare" mode): sbuild builds a source package into
# .deb files, autopkgtest runs the package's own tests in an isolated testbed, piuparts installs,
# removes and purges it. The systems they start from are made by scripts/debian-system, and
# each tool finds its own where it looks for it. Sourced by the release and test scripts, after
# scripts/packages.sh.
#
#   debian_tools_init                       installs the tools, sees that the user has ids to map
#   debian_sbuild DSC RELEASE OUT HOST_ARCH [OPTION...]
#                                           builds the .deb files of DSC into OUT
#   debian_expect_built_in BUILDINFO RELEASE   fails unless BUILDINFO records RELEASE's system
#   debian_in_tarball RELEASE TARBALL HOOK...  runs mmdebstrap's HOOKs in a throwaway system
#                                           unpacked from TARBALL

# What the tools write into their systems and scratch folders is read there by ids that are
# not the caller's (the user namespace's root, apt's own unprivileged user): with a umask such
# as 077 sbuild cannot unpack its system and apt in a testbed cannot check the archive's
# signatures. They run with the umask that Debian's systems have, whatever the caller's.
umask 022

# The tools, and the subordinate ids that they map (scripts/packages.sh).
debian_tools_init() {
    ensure_packages "${DEBIAN_TOOLS_PACKAGES[@]}" && ensure_subordinate_ids
}

# Builds the source package DSC ($1) for RELEASE ($2) with sbuild into the folder OUT ($3), for
# HOST_ARCH ($4), cross-built if it is not this machine's, with the further sbuild OPTIONs:
# from RELEASE's buildd system, as a plain `sbuild -d RELEASE` does, unless an OPTION names
# another (`-c RELEASE-pulsovar-HOST_ARCH`, which holds the Build-Depends already). The package
# is built in a fixed folder (/build/reproducible-path, where Debian's build machines build too)
# unless an OPTION names another, and without the build's own lintian, piuparts or autopkgtest
# runs, which the callers run themselves. sbuild runs under the command in the array
# SBUILD_WRAPPER, if set, and reads the settings in the file SBUILD_EXTRA_CONFIG, if set, after
# its own.
debian_sbuild() {
    local dsc=$1 release=$2 out=$3 host=$4 log
    shift 4
    mkdir -p "$out"
    local options=(--chroot-mode=unshare --dist="$release" --arch-any --no-arch-all --no-source
        --build-path=/build/reproducible-path --no-run-lintian --no-run-piuparts
        --no-run-autopkgtest --build-dir="$out" --nolog)
    [ "$host" = "$(dpkg --print-architecture)" ] || options+=(--host="$host")
    options+=("$@")
    log=$out/sbuild-$release-$host.log
    local config=$out/sbuild-$release-$host.conf
    {
        # Its system is unpacked in the caller's TMPDIR, as other tools' are (sbuild's own
        # default is a fixed folder in /tmp).
        echo "\$unshare_tmpdir_template = '${TMPDIR:-/tmp}/tmp.sbuild.XXXXXXXXXX';"
        # What a cross build needs beyond the Build-Depends: Debian's cross compilers and the C
        # library of the host architecture. (sbuild of Debian 12 also asks for "libstdc++-dev"
        # of it, which several packages provide in Debian 13, so that apt cannot choose.)
        [ "$host" = "$(dpkg --print-architecture)" ] ||
            echo "\$crossbuild_core_depends = { '$host' => ['crossbuild-essential-$host:native', 'libc-dev:$host'] };"
        [ -z "${SBUILD_EXTRA_CONFIG:-}" ] || cat "$SBUILD_EXTRA_CONFIG"
        echo "1;"
    } >"$config"
    # The build's environment, which its .buildinfo records, is the same whatever the caller's
    # language.
    (cd "$out" && env -u LANGUAGE LANG=C.UTF-8 LC_ALL=C.UTF-8 SBUILD_CONFIG="$config" \
        ${SBUILD_WRAPPER[@]+"${SBUILD_WRAPPER[@]}"} sbuild "${options[@]}" "$dsc") >"$log" 2>&1 ||
        { grep -E '^(E:|tar:|dpkg-buildpackage: error|make.*Error)' "$log" | head -20
          tail -15 "$log"
          # (Its system is unpacked in TMPDIR: a full disk fails there first.)
          df -h "${TMPDIR:-/tmp}" | tail -1
          echo "debian tools: sbuild of $(basename "$dsc") for $host failed" >&2
          return 1; }
}

# Fails, saying so, unless the .buildinfo file $1 records a build in a system of RELEASE ($2): the
# version of its base-files, 12.x in Debian 12, 13.x in Debian 13.
debian_expect_built_in() {
    local base_files expected
    base_files=$(sed -n 's/^ base-files (= \([0-9]*\)\..*/\1/p' "$1")
    expected=$(debian_number "$2")
    [ "$base_files" = "$expected" ] ||
        { echo "FAIL: ${1##*/} was built in Debian ${base_files:-?}, not $2"; return 1; }
}

# A throwaway system of RELEASE ($1) unpacked from the tarball $2 (one of scripts/debian-system's),
# in which mmdebstrap runs the hooks given (its options, $3...), then deletes it: it lives in
# namespaces of its own, so that whatever way the caller ends, nothing of it stays mounted or
# running. Nothing is installed but what the hooks install; the tarball's own apt sources stand
# in for those that mmdebstrap writes first, and mmdebstrap makes the device nodes, which the
# tarballs do not hold, in the /dev made for them.
debian_in_tarball() {
    local release=$1 tarball=$2
    shift 2
    mmdebstrap --mode=unshare --variant=custom --dpkgopt=force-unsafe-io --skip=update \
        --skip=cleanup --setup-hook='rm -f "$1"/etc/apt/sources.list && mkdir -p "$1"/dev' \
        --setup-hook="tar-in $tarball /" "$@" "$release" /dev/null
}
