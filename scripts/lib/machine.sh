# What the test command needs of the machine beyond its packages, each looked at here by doing
# what the checks do, and told with the one command that gives it; and root, for what only root
# does. Sourced by scripts/lib/packages.sh and by tests/runner/run-check.
#
#   as_root COMMAND...      runs COMMAND as root: as it is for root, through sudo for another
#                           user; where there is no sudo, says what to run as root, and fails
#   root_at_hand            whether root can be had without asking: as root, or through sudo
#                           that asks for no password (a check has no terminal to ask on)
#   machine_lacks NEED      prints what is missing for NEED, which checks need it and the command
#                           that gives it, and succeeds, where the machine lacks it; fails
#                           silently where it has it. NEED: namespaces, subordinate-ids,
#                           newuidmap, fuse, disk, memory
#   machine_check           says first, in one message each, all that the machine lacks; fails if
#                           the test command cannot go on without it (all but fuse, whose one
#                           check is skipped instead, saying so)
#
#   MEMORY_NEEDED_GB        the free memory that the checks take, one at a time, in GB

# The disk that a cold run takes, in GB, as measured (a new user's first run, on 15 processors):
# its caches in ~/.cache grow to 9.9, its checks' scratch folders in /var/tmp (the throwaway
# systems) to 14.8 at their peak, its build trees to 1; all on one file system, they took 22.3
# at most.
DISK_CACHES_GB=10 DISK_SCRATCH_GB=15 DISK_TREE_GB=1 DISK_TOGETHER_GB=24
MEMORY_NEEDED_GB=3

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null; then
        sudo "$@"
    else
        echo "This needs root, and there is no sudo here. As root, run:" >&2
        echo "    su -c '$*'" >&2
        echo "then this command again." >&2
        return 1
    fi
}

root_at_hand() {
    [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }
}

# The command line that runs the fix $1 as root, as the one who runs this types it: root types it
# as it is, another user through su, which asks for root's password.
_machine_fix() {
    if [ "$(id -u)" -eq 0 ]; then echo "  Run: $1"; else echo "  Run, as root: su -c '$1'"; fi
}

# The folders where the test command writes, each with the GB it takes there: the caches, the
# checks' scratch folders, and the build trees (this tree's).
_machine_folders() {
    echo "$DISK_CACHES_GB ${XDG_CACHE_HOME:-$HOME/.cache}"
    echo "$DISK_SCRATCH_GB /var/tmp"
    echo "$DISK_TREE_GB $(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
}

machine_lacks() {
    local user error
    user=$(id -un)
    case $1 in
    namespaces)
        # (A user namespace is what mmdebstrap, sbuild and autopkgtest make first.)
        error=$(unshare --user true 2>&1) && return 1
        echo "No user namespace can be made here (unshare --user: ${error##*: }): Debian's tools in"
        echo "  their unshare mode (the release and every check of it) and the checks' own namespaces need them."
        if [ "$(cat /proc/sys/kernel/unprivileged_userns_clone 2>/dev/null)" = 0 ]; then
            _machine_fix "sysctl -w kernel.unprivileged_userns_clone=1"
        elif [ "$(cat /proc/sys/user/max_user_namespaces 2>/dev/null)" = 0 ]; then
            _machine_fix "sysctl -w user.max_user_namespaces=15000"
        else
            echo "  This machine's container forbids them: start it with user namespaces allowed."
        fi
        ;;
    subordinate-ids)
        grep -qs "^$user:" /etc/subuid && grep -qs "^$user:" /etc/subgid && return 1
        # (Where root is at hand, the install of packages gives them: scripts/lib/packages.sh.)
        root_at_hand && return 1
        echo "$user has no subordinate ids in /etc/subuid and /etc/subgid, which Debian's tools map in"
        echo "  their unshare mode (the release and every check of it; Debian's adduser gives every new user some)."
        _machine_fix "$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/install-packages test"
        ;;
    newuidmap)
        # (What the tools do with them: map the user's subordinate ids through newuidmap.)
        # (uidmap is installed with the rest; with no ids to map, that is what is said.)
        command -v newuidmap >/dev/null || return 1
        grep -qs "^$user:" /etc/subuid || return 1
        error=$(unshare --map-auto true 2>&1) && return 1
        echo "newuidmap cannot map $user's subordinate ids (unshare --map-auto: ${error#unshare: }):"
        echo "  Debian's tools need it in their unshare mode (the release and every check of it). It must be"
        echo "  setuid root, as Debian's uidmap package installs it."
        _machine_fix "chmod u+s /usr/bin/newuidmap /usr/bin/newgidmap"
        ;;
    fuse)
        { : <>/dev/fuse; } 2>/dev/null && return 1
        if [ -e /dev/fuse ]; then
            echo "/dev/fuse is closed to $user ($(stat -c '%A %U' /dev/fuse)): rebuild-test serves the tree it"
            echo "  builds again through disorderfs, a FUSE file system, and is skipped. Debian's udev opens it to all:"
            _machine_fix "chmod 0666 /dev/fuse"
        else
            echo "There is no /dev/fuse: rebuild-test serves the tree it builds again through disorderfs, a FUSE"
            echo "  file system, and is skipped."
            _machine_fix "modprobe fuse"
        fi
        ;;
    disk)
        # Each file system the test command writes on, with what its folders there take.
        local gb folder mount lacking=1
        local -A needed=() free=() holds=()
        while read -r gb folder; do
            mkdir -p "$folder" 2>/dev/null
            mount=$(df --output=target "$folder" 2>/dev/null | tail -1)
            needed[$mount]=$((${needed[$mount]:-0} + gb))
            holds[$mount]+="${holds[$mount]:+, }$folder"
            free[$mount]=$(df --output=avail -B1M "$folder" | tail -1 | awk '{ printf "%.1f", $1 / 1024 }')
        done < <(_machine_folders)
        for mount in "${!needed[@]}"; do
            [ "${needed[$mount]}" -lt "$DISK_TOGETHER_GB" ] || needed[$mount]=$DISK_TOGETHER_GB
            awk -v free="${free[$mount]}" -v need="${needed[$mount]}" 'BEGIN { exit !(free < need) }' || continue
            echo "$mount has ${free[$mount]} GB free, and a cold run of the test command takes up to ${needed[$mount]} GB"
            echo "  there, in ${holds[$mount]}: make room, or give those folders a larger file system."
            lacking=0
        done
        return $lacking
        ;;
    memory)
        local free
        free=$(awk '/^MemAvailable:/ { print int($2 / 1048576) }' /proc/meminfo)
        [ "$free" -lt "$MEMORY_NEEDED_GB" ] || return 1
        echo "This machine has $free GB of memory free, and the release's checks take up to $MEMORY_NEEDED_GB GB"
        echo "  each (a build in a throwaway system, Wine, Chromium): close what you can, or add memory."
        ;;
    *) echo "machine_lacks: no need '$1'" >&2; return 2 ;;
    esac
    return 0
}

machine_check() {
    local need said status=0
    for need in namespaces subordinate-ids newuidmap disk memory fuse; do
        said=$(machine_lacks "$need") || continue
        echo "$said" >&2
        [ "$need" = fuse ] || status=1
    done
    [ $status -eq 0 ] || echo "then this command again." >&2
    return $status
}
