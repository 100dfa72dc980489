# What the scripts and the tests know of the project and of the Debian releases it serves, each
# said here once. Sourced by the scripts and by the tests' helpers.
#
#   project_version [TREE]    the version that TREE's CMakeLists.txt sets (default: this tree)
#   machine_debian            the codename of this machine's Debian release
#   debian_codename 12|13|NAME   the codename of a release the project serves; fails on others
#   debian_number NAME        its number (bookworm: 12, trixie: 13)
#   pulsovar_werror           ON in CI (CI=true), where a compiler warning on Pulsovar's own
#                             sources fails the build; OFF in a contributor's own runs, where
#                             it is shown and the build goes on
#   skip_record_begin         starts the run's record of what it skips (build/skipped.txt, which
#                             tests/skips writes), unless the caller's run keeps one, and lists it
#                             when the caller's script ends, however it ends
#   expect_no_own_warnings LOG...   whether the build logs, each a real build's, hold no
#                             compiler warning on Pulsovar's own sources; says what they hold
#   cache_mktemp [-d] PREFIX  makes the file (-d: folder) PREFIXnew-OWNER-XXXXXX, for what is
#                             written whole in a cache before it is renamed into place; OWNER is
#                             the process whose end says it is left over (the check's run-check,
#                             else the calling script), and tests/run-check tidy removes it then
#
#   RELEASE_DEBIAN            the Debian release whose systems build the released packages: the
#                             oldest one the release promises, whatever the machine's own, so
#                             that the packages install on every release it promises
#   SERVED_DEBIAN             every Debian release the release promises, oldest first
#   PULSOVAR_CACHE            the folder of what the scripts keep from run to run: wxWidgets for
#                             Windows, the fresh system and its ccache, what systems came from
#   PULSOVAR_CACHES           it, and the folders where Debian's tools look for their systems

RELEASE_DEBIAN=bookworm
SERVED_DEBIAN=(bookworm trixie)
PULSOVAR_CACHE=${PULSOVAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pulsovar}
PULSOVAR_CACHES=("$HOME/.cache/sbuild" "$HOME/.cache/piuparts" "$PULSOVAR_CACHE")

project_version() {
    sed -n 's/^project(pulsovar VERSION \([0-9.]*\).*/\1/p' \
        "${1:-$(dirname "${BASH_SOURCE[0]}")/..}/CMakeLists.txt"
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

# A warning names the file it is about; those of the program's own folders are ours (one about
# a wxWidgets or GoogleTest header is the library's, even when our code includes it).
expect_no_own_warnings() {
    local log found status=0
    for log; do
        grep -q 'Building CXX object' "$log" 2>/dev/null ||
            { echo "FAIL: $log is no build's log (it compiles nothing)"; status=1; }
    done
    found=$(grep -h -E -A3 '(^|/)(app|frame|engine|tests|bench|resources)/[^ :]+:[0-9]+(:[0-9]+)?: warning:' "$@" 2>/dev/null)
    if [ -n "$found" ]; then
        echo "FAIL: the build warned on the program's own sources:"
        head -40 <<<"$found"
        status=1
    fi
    return $status
}

cache_mktemp() {
    local folder=()
    [ "$1" != -d ] || { folder=(-d); shift; }
    mkdir -p "$(dirname "$1x")" && mktemp "${folder[@]}" "$1new-${PULSOVAR_CHECK_OWNER:-$$}-XXXXXX"
}

skip_record_begin() {
    [ -z "${PULSOVAR_SKIP_RECORD:-}" ] || return 0
    mkdir -p build
    export PULSOVAR_SKIP_RECORD=$PWD/build/skipped.txt
    local skips
    skips=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/skips
    "$skips" begin
    trap "'$skips' list" EXIT
}
