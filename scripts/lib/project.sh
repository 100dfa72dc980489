# What the scripts and the checks know of the project and of the Debian releases it serves, each
# said here once. Sourced by the scripts and by the checks.
#
#   project_version [TREE]    the version that TREE's CMakeLists.txt sets (default: this tree)
#   machine_debian            the codename of this machine's Debian release
#   debian_codename 12|13|NAME   the codename of a release the project serves; fails on others
#   debian_number NAME        its number (bookworm: 12, trixie: 13)
#   pulsovar_werror           ON in CI (CI=true), where a compiler warning on Pulsovar's own
#                             sources fails the build; OFF in a contributor's own runs, where
#                             it is shown and the build goes on
#   cache_mktemp [-d] PREFIX  makes the file (-d: folder) PREFIXnew-OWNER-XXXXXX, for what is
#                             written whole in a cache before it is renamed into place; OWNER is
#                             the process whose end says it is left over (the check's run-check,
#                             else the calling script), and the next check removes it then
#
#   SERVED_DEBIAN             every Debian release the release promises, oldest first
#                             (scripts/lib/debian-releases)
#   RELEASE_DEBIAN            the oldest, whose systems build the released packages whatever the
#                             machine's own, so that they install on every release it promises
#   PULSOVAR_CACHE            the folder of what the scripts keep from run to run: wxWidgets for
#                             Windows, the fresh system and its ccache, what systems came from
#   PULSOVAR_CACHES           it, and the folders where Debian's tools look for their systems

. "$(dirname "${BASH_SOURCE[0]}")/debian-releases"
read -ra SERVED_DEBIAN <<<"$SERVED_DEBIAN"
RELEASE_DEBIAN=${SERVED_DEBIAN[0]}
PULSOVAR_CACHE=${PULSOVAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pulsovar}
PULSOVAR_CACHES=("$HOME/.cache/sbuild" "$HOME/.cache/piuparts" "$PULSOVAR_CACHE")

project_version() {
    sed -n 's/^project(pulsovar VERSION \([0-9.]*\).*/\1/p' \
        "${1:-$(dirname "${BASH_SOURCE[0]}")/../..}/CMakeLists.txt"
}

machine_debian() {
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

debian_codename() {
    case $1 in
    12 | bookworm) echo bookworm ;;
    13 | trixie) echo trixie ;;
    *) echo "no Debian release '$1' here: 12 (bookworm) or 13 (trixie)" >&2; return 1 ;;
    esac
}

debian_number() {
    case $1 in
    bookworm) echo 12 ;;
    trixie) echo 13 ;;
    *) return 1 ;;
    esac
}

pulsovar_werror() {
    [ "${CI:-}" = true ] && echo ON || echo OFF
}

cache_mktemp() {
    local folder=()
    [ "$1" != -d ] || { folder=(-d); shift; }
    mkdir -p "$(dirname "$1x")" && mktemp "${folder[@]}" "$1new-${PULSOVAR_CHECK_OWNER:-$$}-XXXXXX"
}
