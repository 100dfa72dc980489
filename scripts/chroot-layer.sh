# Throwaway layers over a minimal Debian system, where work that must not touch this machine,
# or must find nothing but what it installs, is done: a copy-on-write layer over a minbase
# system made once by debootstrap, with /proc, /sys, /dev and a private /tmp mounted for the
# run only, in a mount namespace of its own, so that they go whatever way the run ends. Sourced
# by scripts/test-in-chroot (as root), after scripts/packages.sh.
#
#   chroot_layer_init RELEASE                 bookworm or trixie; makes its minbase once
#   run_in_fresh_layer WHAT COMMAND           runs COMMAND in a fresh layer (see below)
#
# The minbase system is kept, untouched, in $PULSOVAR_CHROOT_CACHE (default
# /var/cache/pulsovar-chroot), with the downloaded packages and the home cache (where the
# wxWidgets-for-Windows build lives) beside it per release. Bookworm gets the classic one-line
# sources.list, trixie deb822 sources, as their installers leave them.
. scripts/debian-archive.sh

# Sets this system's release (bookworm or trixie) as $1, and makes its minimal system once.
chroot_layer_init() {
    release=$1
    cache=${PULSOVAR_CHROOT_CACHE:-/var/cache/pulsovar-chroot}
    base=$cache/$release-minbase

    ensure_packages debootstrap git

    # The archive this machine uses, for the main suite and the security suite.
    local entries mirror security keyring
    entries=$(debian_archive_entries)
    mirror=$(awk '$2 !~ /-/ { print $1; exit }' <<<"$entries")
    security=$(awk '$2 ~ /-security$/ { print $1; exit }' <<<"$entries")
    [ -n "$mirror" ] || { echo "chroot layer: no Debian archive in this machine's apt sources" >&2; return 1; }
    security=${security:-${mirror%/}-security}

    if [ ! -f "$base/.complete" ]; then
        echo "== making a minimal $release system in $base (once)"
        # What a failed attempt left is deleted only if nothing is mounted in it.
        if findmnt -rn -o TARGET | grep -q "^$base"; then
            echo "chroot layer: something is mounted under $base; unmount it first" >&2
            return 1
        fi
        rm -rf "$base"
        mkdir -p "$cache"
        # In a mount namespace of its own, so that what debootstrap mounts inside goes with it.
        unshare --mount --propagation private \
            debootstrap --variant=minbase "$release" "$base" "$mirror" >"$cache/$release-debootstrap.log" 2>&1 ||
            { tail -5 "$cache/$release-debootstrap.log"; echo "chroot layer: debootstrap failed" >&2; return 1; }
        keyring=/usr/share/keyrings/debian-archive-keyring.gpg
        if [ $release = bookworm ]; then
            rm -f "$base/etc/apt/sources.list.d/"*
            cat >"$base/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
EOF
        else
            rm -f "$base/etc/apt/sources.list"
            cat >"$base/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $mirror
Suites: $release $release-updates
Components: main
Signed-By: $keyring

Types: deb
URIs: $security
Suites: $release-security
Components: main
Signed-By: $keyring
EOF
        fi
        # As in any chroot, packages must not start services of the host's kind.
        printf '#!/bin/sh\nexit 101\n' >"$base/usr/sbin/policy-rc.d"
        chmod +x "$base/usr/sbin/policy-rc.d"
        rm -rf "$base/var/cache/apt/archives/"*.deb "$base/var/lib/apt/lists/"*_*
        touch "$base/.complete"
    fi
}

# Runs the shell command $2 as root in /root/pulsovar, a fresh clone of the committed HEAD of
# the repository in the current folder, in a fresh layer over the untouched minimal system, and
# prints what it is ($1).
# Each layer is thrown away afterwards; the downloaded packages and the home cache are kept.
run_in_fresh_layer() {
    local what=$1 command=$2 repo=$PWD
    local run
    run=$(mktemp -d "$cache/$release-run.XXXXXX")
    mkdir -p "$run/root" "$run/upper" "$run/work" "$cache/$release-archives" "$cache/$release-home-cache"
    echo "== $what: fresh clone of $(git rev-parse --short HEAD) in a minimal $release"
    local started=$SECONDS status=0
    # The run itself, in a mount namespace of its own: every mount below vanishes with it.
    unshare --mount --propagation private bash -euo pipefail -s "$base" "$run" "$repo" "$release" \
        "$cache" "$command" <<'INSIDE' || status=$?
base=$1 run=$2 repo=$3 release=$4 cache=$5 command=$6
root=$run/root
# Ends every process still running inside the system (a server a test left behind), so that
# nothing keeps the mounts alive.
stop_processes_inside() {
    local link pid
    for link in /proc/[0-9]*/root; do
        pid=${link#/proc/}
        pid=${pid%/root}
        [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && kill -9 "$pid" 2>/dev/null
    done
    # The kernel's registration of qemu that scripts/test-arm64 made, if it could not take it
    # back itself.
    local entry=$root/proc/sys/fs/binfmt_misc/pulsovar-aarch64
    [ -e "$entry" ] && echo -1 >"$entry"
    return 0
}
trap stop_processes_inside EXIT
mount -t overlay overlay -o "lowerdir=$base,upperdir=$run/upper,workdir=$run/work" "$root"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mount --rbind /dev "$root/dev"
mount --make-rslave "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
mount --bind "$cache/$release-archives" "$root/var/cache/apt/archives"
mkdir -p "$root/root/.cache/pulsovar"
mount --bind "$cache/$release-home-cache" "$root/root/.cache/pulsovar"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
git clone --quiet --no-hardlinks "$repo" "$root/root/pulsovar"
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb PULSOVAR_THROWAWAY_SYSTEM=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    bash -ec "cd /root/pulsovar && $command"
INSIDE

    # Nothing may be mounted under the run any more before it is deleted: a delete through a
    # bound /dev or /proc would reach the host's.
    if findmnt -rn -o TARGET | grep -q "^$run"; then
        echo "chroot layer: $run is still mounted; left in place" >&2
        return 1
    fi
    rm -rf "$run"
    local took="$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
    if [ $status -eq 0 ]; then
        echo "== $what: passed in a fresh minimal $release ($took)"
    else
        echo "== $what: FAILED in a fresh minimal $release (exit $status, $took)"
    fi
    return $status
}

