# Debian's own build tool, sbuild, run as Debian runs it, in a system of its own that needs no
# root (Linux user namespaces, its "unshare" mode), with its settings in scripts/lib/sbuild.conf;
# and mmdebstrap, for a throwaway system unpacked from a kept one. The systems they start from
# are made by scripts/lib/debian-system, and sbuild finds its own where it looks for it. Sourced
# by the release and by the checks that build or run in such a system.
#
#   debian_sbuild DSC RELEASE OUT HOST_ARCH [SBUILD_OPTION...] [-- WRAPPER...]
#       builds the .deb files of DSC into OUT
#   debian_in_tarball RELEASE TARBALL HOOK...
#       runs mmdebstrap's HOOKs in a throwaway system unpacked from TARBALL
#   debian_staged FILE...
#       copies the tree's FILEs (its hooks, what they read) where mmdebstrap's hooks can run
#       them, and prints the copy's top, where each keeps its path: see below
#
# What the tools write into their systems and scratch folders is read there by ids that are
# not the caller's (the user namespace's root, apt's own unprivileged user): with a umask such
# as 077 sbuild cannot unpack its system and apt in a testbed cannot check the archive's
# signatures. They run with the umask that Debian's systems have, whatever the caller's.
umask 022
_debian_tools_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
_debian_tools_tree=$(cd "$_debian_tools_lib/../.." && pwd)

# Builds DSC ($1) for RELEASE ($2) into the folder OUT ($3), for HOST_ARCH ($4), cross-built if
# it is not this machine's, with the further sbuild options given: from RELEASE's buildd system,
# as a plain `sbuild -d RELEASE` does, unless an option names another (`-c
# RELEASE-pulsovar-HOST_ARCH`, which holds the Build-Depends already). The package is built in a
# fixed folder (/build/reproducible-path, where Debian's build machines build too) unless an
# option names another, and without the build's own lintian, piuparts or autopkgtest runs, which
# the callers run themselves. After --, the command that sbuild runs under (setarch, say). Its
# log is OUT/sbuild-RELEASE-HOST_ARCH.log.
debian_sbuild() {
    local dsc=$1 release=$2 out=$3 host=$4 log wrapper=()
    shift 4
    local options=(--chroot-mode=unshare --dist="$release" --arch-any --no-arch-all --no-source
        --build-path=/build/reproducible-path --no-run-lintian --no-run-piuparts
        --no-run-autopkgtest --build-dir="$out" --nolog)
    [ "$host" = "$(dpkg --print-architecture)" ] || options+=(--host="$host")
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        options+=("$1")
        shift
    done
    [ $# -eq 0 ] || { shift; wrapper=("$@"); }
    mkdir -p "$out"
    log=$out/sbuild-$release-$host.log
    # The build's environment, which its .buildinfo records, is the same whatever the caller's
    # language.
    (cd "$out" && env -u LANGUAGE LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        SBUILD_CONFIG="$_debian_tools_lib/sbuild.conf" \
        ${wrapper[@]+"${wrapper[@]}"} sbuild "${options[@]}" "$dsc") >"$log" 2>&1 ||
        { grep -E '^(E:|tar:|dpkg-buildpackage: error|make.*Error)' "$log" | head -20
          tail -15 "$log"
          # (Its system is unpacked in TMPDIR: a full disk fails there first.)
          df -h "${TMPDIR:-/tmp}" | tail -1
          echo "debian tools: sbuild of $(basename "$dsc") for $host failed" >&2
          return 1; }
}

# A throwaway system of RELEASE ($1) unpacked from the kept tarball $2 (one of
# scripts/lib/debian-system's), in which mmdebstrap runs the hooks given (its options, $3...),
# then deletes it: it lives in namespaces of its own, so that whatever way the caller ends,
# nothing of it stays mounted or running. Nothing is installed but what the hooks install.
debian_in_tarball() {
    local release=$1 tarball=$2 staged
    shift 2
    staged=$(debian_staged scripts/lib/hooks/unpack-kept) || return
    mmdebstrap --mode=unshare --variant=custom --dpkgopt=force-unsafe-io --skip=update \
        --skip=cleanup --setup-hook="$staged/scripts/lib/hooks/unpack-kept" \
        --setup-hook="tar-in $tarball /" "$@" "$release" /dev/null
    local status=$?
    rm -rf "$staged"
    return $status
}

# In mmdebstrap's unshare mode a hook file is run by the root of its user namespace, which is
# none of the caller's ids: it cannot enter a home folder that is the user's alone (Debian's
# adduser makes them so). mmdebstrap's own hooks (upload, copy-in, tar-in) are run by the
# caller, and can. The copy is made in TMPDIR, open to all, and goes with the check's scratch
# folder, or at the caller's end.
debian_staged() {
    local staged file
    staged=$(mktemp -d) && chmod 755 "$staged" || return
    for file; do
        mkdir -p "$staged/$(dirname "$file")" && cp -p "$_debian_tools_tree/$file" "$staged/$file" || return
    done
    chmod -R a+rX "$staged"
    echo "$staged"
}
