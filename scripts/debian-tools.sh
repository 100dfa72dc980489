# Debian's own build and test tools, run as Debian runs them, in systems of their own that need
# no root (Linux user namespaces, in their "unshare" mode): sbuild builds a source package into
# .deb files, autopkgtest runs the package's own tests in an isolated testbed, piuparts installs,
# removes and purges it. Sourced by the release and test scripts, after
# scripts/packages.sh and scripts/debian-archive.sh.
#
#   debian_tools_init                       installs the tools, gives the user ids to map
#   debian_tarball RELEASE KIND [CONTROL]   prints the path of a system tarball, made if missing
#   debian_sbuild DSC RELEASE KIND OUT [HOST_ARCH [OPTION...]]
#                                           builds the .deb files of DSC into OUT
#   debian_expect_built_in BUILDINFO RELEASE   fails unless BUILDINFO records RELEASE's system
#   debian_in_tarball RELEASE TARBALL HOOK...  runs mmdebstrap's HOOKs in a throwaway system
#                                           unpacked from TARBALL
#
# The tarballs are made by mmdebstrap and kept in $PULSOVAR_CHROOT_CACHE/tarballs (default
# /var/cache/pulsovar-chroot; for another user than root, ~/.cache/pulsovar), and made again
# once a week; sbuild and autopkgtest bring them up to date (apt-get update and dist-upgrade) at
# each use (what sbuild downloads is kept beside them, for the next build). Their KIND:
#   buildd      the buildd variant (essential packages and build-essential), as Debian's build
#               machines start from: a build from it proves the Build-Depends complete, and it
#               is the testbed of autopkgtest;
#   minbase     the minbase variant, which piuparts starts from;
#   deps-amd64  buildd with the Build-Depends of CONTROL (a debian/control) installed, so that
#               sbuild has next to nothing to install; made again whenever the Build-Depends
#               change;
#   deps-arm64  the same for a cross build for arm64: the arm64 architecture added, Debian's
#               cross compilers and the arm64 Build-Depends installed;
#   fresh       the minbase variant, with the apt sources in CONTROL (a folder: etc/apt/, as
#               Debian's installer writes them) and what the program's build and tests take,
#               installed as the program's test command installs it, from the lists of the tree's
#               files in CONTROL/pulsovar (scripts/packages.sh and project.sh, debian/control and
#               debian/tests/control): the fresh system of scripts/test-in-debian, made again
#               whenever any of these files change; its package lists are kept, for the update
#               at each use.

# What the tools write into their systems and scratch folders is read there by ids that are
# not the caller's (the user namespace's root, apt's own unprivileged user): with a umask such
# as 077 sbuild cannot unpack its system and apt in a testbed cannot check the archive's
# signatures. They run with the umask that Debian's systems have, whatever the caller's.
umask 022

debian_tools_cache() {
    if [ "$(id -u)" -eq 0 ]; then
        echo "${PULSOVAR_CHROOT_CACHE:-/var/cache/pulsovar-chroot}/tarballs"
    else
        echo "${PULSOVAR_CHROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pulsovar}/tarballs"
    fi
}

# The folder that keeps what the fresh system of RELEASE ($1) makes, of the kind $2: archives
# (the packages it downloads, for its next making and use) or ccache (what its build compiled).
debian_fresh_kept() {
    echo "$(dirname "$(debian_tools_cache)")/$1-$2"
}

# The tools, and a range of subordinate user and group ids for this user, which the unshare mode
# maps into its systems (the usual range of a first account, where the user has none yet).
debian_tools_init() {
    ensure_packages "${DEBIAN_TOOLS_PACKAGES[@]}"
    local user file sudo=()
    user=$(id -un)
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    for file in /etc/subuid /etc/subgid; do
        grep -qs "^$user:" "$file" ||
            echo "$user:100000:65536" | "${sudo[@]}" tee -a "$file" >/dev/null
    done
    # A tarball past its week is made again at its next use; one that no check uses any more (of
    # a kind that went, or for files that changed) would stay for good: it goes.
    find "$(debian_tools_cache)" -maxdepth 1 -name '*.tar*' -mtime +7 -delete 2>/dev/null || true
}

debian_tarball() {
    local release=$1 kind=$2 control=${3:-debian/control} cache
    cache=$(debian_tools_cache)
    # dpkg need not sync every file of a system that is thrown away, as in Debian's testbeds.
    local options=(--mode=unshare --variant=buildd --dpkgopt=force-unsafe-io) held=""
    case $kind in
    buildd) ;;
    minbase) options=(--mode=unshare --variant=minbase --dpkgopt=force-unsafe-io) ;;
    fresh)
        # (Its downloaded packages are kept beside the tarballs, for the next making and for
        # what each use installs besides.)
        local archives
        archives=$(debian_fresh_kept "$release" archives)
        mkdir -p "$archives"
        options=(--mode=unshare --variant=minbase --dpkgopt=force-unsafe-io --skip=cleanup/apt/lists
            --setup-hook='mkdir -p "$1"/var/cache/apt/archives'
            --setup-hook="sync-in $archives /var/cache/apt/archives"
            --customize-hook='rm -f "$1"/etc/apt/sources.list "$1"/etc/apt/sources.list.d/*'
            --customize-hook="copy-in CONTROL/etc CONTROL/pulsovar /"
            --customize-hook="chroot \"\$1\" /usr/bin/env -i HOME=/root LANG=C.UTF-8 PATH=/usr/sbin:/usr/bin:/sbin:/bin bash -ec 'cd /pulsovar && . scripts/packages.sh && ensure_program_test_packages'"
            --customize-hook="sync-out /var/cache/apt/archives $archives"
            --customize-hook='rm -rf "$1/pulsovar"')
        held=$(cd "$control" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
        ;;
    deps-amd64 | deps-arm64)
        # What sbuild adds to every build (fakeroot), and the Build-Depends, which apt-get
        # build-dep reads from a copy of debian/control (held: the source stanza's Build-*
        # fields).
        local arch=${kind#deps-} build_dep=(apt-get build-dep -y --no-install-recommends)
        options+=(--include=fakeroot)
        if [ "$arch" != amd64 ]; then
            options+=(--architectures="amd64,$arch" --include="crossbuild-essential-$arch")
            build_dep+=(-a "$arch")
        fi
        options+=(--customize-hook='mkdir -p "$1/tmp/pulsovar/debian"'
            --customize-hook="upload CONTROL /tmp/pulsovar/debian/control"
            --customize-hook="chroot \"\$1\" ${build_dep[*]} /tmp/pulsovar"
            --customize-hook='rm -rf "$1/tmp/pulsovar"')
        held=$(awk '/^$/ { exit } /^[^ \t]/ { field = /^Build-/ } field' "$control")
        ;;
    *)
        echo "debian tools: no tarball kind '$kind'" >&2
        return 1
        ;;
    esac
    # Named after how it is made and what it holds: a change to either makes a new one.
    local name ending=tar
    [ "$kind" != minbase ] || ending=tar.gz # piuparts reads only gzip tarballs
    name=$release-$kind-$(printf '%s\n' "${options[@]}" "$held" | sha256sum | cut -c1-12).$ending
    options=("${options[@]//CONTROL/$control}")
    local tarball=$cache/$name
    _debian_tarball_ready "$tarball" && { echo "$tarball"; return 0; }
    mkdir -p "$cache"
    # One maker of a kind at a time (the checks that need it at once wait for it, then take
    # what it made); the kernel lets go of the lock of a maker that was killed.
    local lock status=0
    exec {lock}>"$cache/$release-$kind.lock"
    flock "$lock"
    _debian_tarball_ready "$tarball" || _debian_tarball_make || status=$?
    exec {lock}>&-
    [ $status -eq 0 ] && echo "$tarball"
    return $status
}

# Whether the tarball $1 is there, less than a week old, and trimmed (one made before its end
# was trimmed is trimmed now).
_debian_tarball_ready() {
    [ -f "$1" ] && [ -z "$(find "$1" -mtime +6)" ] && _debian_tarball_trim "$1" quick
}

# Makes $tarball of $kind for $release with mmdebstrap's $options (debian_tarball's), in place of
# the older ones of that kind, holding that kind's lock.
_debian_tarball_make() {
    echo "== making the $release $kind system tarball (mmdebstrap; kept in $cache)" >&2
    # What an earlier maker left: older tarballs of the kind, and the folder of one killed.
    rm -rf "$cache/$release-$kind".tar* "$cache/$release-$kind"-*.tar* "$cache/new-$release-$kind".*
    local sources new log=$cache/$release-$kind.log
    sources=$(debian_sources_list "$release") || return 1
    # Made in a folder of its own first (under its name, whose ending gives the compression), so
    # that a tarball that is there is always whole.
    new=$(mktemp -d "$cache/new-$release-$kind.XXXXXX")
    mmdebstrap "${options[@]}" "$release" "$new/${tarball##*/}" - <<<"$sources" >"$log" 2>&1 ||
        { tail -15 "$log" >&2; rm -rf "$new"; echo "debian tools: mmdebstrap failed" >&2; return 1; }
    _debian_tarball_trim "$new/${tarball##*/}" || { rm -rf "$new"; return 1; }
    mv "$new/${tarball##*/}" "$tarball"
    rmdir "$new"
}

# Ends the uncompressed tarball $1 with the record (20 blocks of 512 bytes, as GNU tar reads
# them) that holds its end-of-archive mark. mmdebstrap sometimes writes a record and more of
# zeros after the mark, which tar never reads: sbuild pours its system into tar through a pipe,
# and tar, reading, exits at the mark; sbuild, when it is slower (under load), is still writing
# those zeros, and dies of the broken pipe: "E: ABORT: Received PIPE signal". In place (a reader sees the end sooner or later, past the mark either way), and only
# zeros past the mark go or come; the tarball keeps its age. A tarball that ends on a whole
# record has been looked into: with "quick", it is left so.
_debian_tarball_trim() {
    local size mark end modified record=10240
    [ "${1%.tar}" != "$1" ] || return 0
    size=$(stat -c %s "$1") && modified=$(stat -c %Y "$1") || return 1
    [ "${2:-}" != quick ] || [ $((size % record)) -ne 0 ] || return 0
    mark=$(LC_ALL=C tar -tRf "$1" | sed -n 's/^block \([0-9]*\): \*\* Block of NULs \*\*$/\1/p' | tail -1)
    [ -n "$mark" ] || { echo "debian tools: no end-of-archive mark in $1" >&2; return 1; }
    end=$(((mark + 2) * 512))
    end=$(((end + record - 1) / record * record))
    [ "$end" -ne "$size" ] || return 0
    truncate -s "$end" "$1" && touch -m -d "@$modified" "$1"
}

# Builds the source package DSC ($1) for RELEASE ($2) with sbuild, from the tarball of KIND ($3),
# into the folder OUT ($4); for HOST_ARCH ($5) if given and not this machine's, cross-built,
# with the further sbuild OPTIONs. The package is built in a fixed folder
# (/build/reproducible-path, where Debian's build machines build too) unless an OPTION names
# another, and without the build's own lintian, piuparts or autopkgtest runs, which the callers
# run themselves. sbuild runs under the command in the array SBUILD_WRAPPER, if set, and reads
# the settings in the file SBUILD_EXTRA_CONFIG, if set, after its own.
debian_sbuild() {
    local dsc=$1 release=$2 kind=$3 out=$4 host=${5:-} tarball log control
    shift $(($# < 5 ? $# : 5))
    [ "$host" != "$(dpkg --print-architecture)" ] || host=""
    mkdir -p "$out"
    # The Build-Depends of the source package itself, for the tarball that holds them.
    control=$out/control
    tar -xOf "${dsc%.dsc}.tar.xz" --wildcards '*/debian/control' >"$control" || return 1
    tarball=$(debian_tarball "$release" "$kind" "$control") || return 1
    local options=(--chroot-mode=unshare --chroot="$tarball" --dist="$release" --arch-any
        --no-arch-all --no-source --build-path=/build/reproducible-path --no-run-lintian
        --no-run-piuparts --no-run-autopkgtest --build-dir="$out" --nolog)
    [ -z "$host" ] || options+=(--host="$host")
    # A system that holds the Build-Depends already needs no resolver (and sbuild of Debian 12
    # has none that cross-builds in Debian 13).
    case $kind in deps-*) options+=(--build-dep-resolver=null) ;; esac
    options+=("$@")
    log=$out/sbuild-$release-${host:-$(dpkg --print-architecture)}.log
    # What a cross build needs beyond the Build-Depends: Debian's cross compilers and the C
    # library of the host architecture. (sbuild of Debian 12 also asks for "libstdc++-dev" of
    # it, which several packages provide in Debian 13, so that apt cannot choose.)
    local config=$out/sbuild-$release-${host:-native}.conf archives
    archives=$(debian_sbuild_archives "$release" "${host:-$(dpkg --print-architecture)}") || return 1
    {
        # Its system is unpacked in the caller's TMPDIR, as other tools' are (sbuild's own
        # default is a fixed folder in /tmp).
        echo "\$unshare_tmpdir_template = '${TMPDIR:-/tmp}/tmp.sbuild.XXXXXXXXXX';"
        # The packages it downloads are kept for the next build (apt takes one again only if its
        # checksum is the archive's).
        if [ -n "$archives" ]; then
            echo "\$unshare_bind_mounts = [ { directory => '$archives', mountpoint => '/var/cache/apt/archives' } ];"
            echo "\$apt_keep_downloaded_packages = 1;"
        fi
        [ -z "$host" ] ||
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
          echo "debian tools: sbuild of $(basename "$dsc") for ${host:-the build machine} failed" >&2
          return 1; }
}

# The folder that keeps what sbuild downloads for builds in RELEASE ($1) for HOST_ARCH ($2), one
# for each, as two builds at once would wait for each other's lock on it. It belongs to the root
# of sbuild's user namespace, the first of the caller's subordinate ids, as the system's own
# folder does there (for another user than root, who may not give it to them, nothing is kept).
# A package kept a month goes, whether or not a build still takes it (the next build that does
# downloads it again).
debian_sbuild_archives() {
    local folder owner
    [ "$(id -u)" -eq 0 ] || return 0
    folder=$(dirname "$(debian_tools_cache)")/sbuild-$1-$2-archives
    owner=$(awk -F: '$1 == "root" { print $2; exit }' /etc/subuid)
    [ -n "$owner" ] || { echo "debian tools: root has no subordinate ids" >&2; return 1; }
    mkdir -p "$folder" && chown "$owner:$owner" "$folder" || return 1
    find "$folder" -maxdepth 1 -name '*.deb' -mtime +30 -delete
    echo "$folder"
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

# A throwaway system of RELEASE ($1) unpacked from the tarball $2 (one of debian_tarball's, or
# another made so), in which mmdebstrap runs the hooks given (its options, $3...), then deletes it:
# it lives in namespaces of its own, so that whatever way the caller ends, nothing of it stays
# mounted or running. Nothing is installed but what the hooks install. (mmdebstrap writes its own
# sources first, which the tarball's replace; dpkg need not sync every file it unpacks in a system
# that is thrown away.)
debian_in_tarball() {
    local release=$1 tarball=$2 sources
    shift 2
    sources=$(debian_sources_list "$release") || return 1
    mmdebstrap --mode=unshare --variant=custom --dpkgopt=force-unsafe-io --skip=update --skip=cleanup \
        --setup-hook='rm -f "$1"/etc/apt/sources.list && tar -C "$1" --exclude=./dev/* -xf '"$tarball" \
        "$@" "$release" /dev/null - <<<"$sources"
}
