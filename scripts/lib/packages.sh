# Every Debian package that the build, the program and the checks need, installed without
# Recommends, so that a fresh minimal Debian 12 or 13 gets exactly these and nothing a machine
# image may happen to carry. What needs them declares them: the Build-Depends of debian/control,
# the Depends of the package's own tests (debian/tests/control) and of every check, driver and
# test program (the Depends fields of tests/*/control), read from there; the few lists below
# are what the scripts themselves take. Sourced by the scripts.
#
#   ensure_for PURPOSE       installs what PURPOSE takes, as scripts/install-packages names them
#   ensure_packages NAME...  installs the packages named that are not installed yet
#   give_subordinate_ids USER   gives USER 65536 subordinate ids where it has none (as root)

. "$(dirname "${BASH_SOURCE[0]}")/project.sh"
. "$(dirname "${BASH_SOURCE[0]}")/machine.sh"
_packages_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# What the running program needs beyond the libraries it links: the SVG loader that draws the
# check box's mark and the library's French texts (which the Debian package depends on), and
# what GTK only recommends: a font, the icon themes, and the accessibility bus that GTK connects
# to at start-up.
PROGRAM_PACKAGES=(fonts-dejavu-core librsvg2-common adwaita-icon-theme hicolor-icon-theme
    at-spi2-core wx3.2-i18n)
# What the scripts take: the reader of the declarations, dpkg's tools, ccache, which keeps what
# the compiler made for the next build (scripts/test-program, scripts/build-windows), and git.
SCRIPT_PACKAGES=(dctrl-tools dpkg-dev ccache git)
# The release (scripts/release): Debian's own build tools, run in systems of their own, all in
# their unshare mode, which maps the subordinate ids that uidmap's tools give (mmdebstrap makes
# the systems, sbuild builds there, the keyring checks the archive of any release, arch-test
# tells mmdebstrap which architectures run); and the Windows build (scripts/build-windows): the
# MinGW-w64 cross compilers (POSIX threads), NSIS for the installer, what it takes to fetch and
# build wxWidgets from Debian's source package, and Python for the help file.
RELEASE_PACKAGES=(sbuild mmdebstrap uidmap debian-archive-keyring arch-test python3)
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 nsis xz-utils wx3.2-i18n python3)

# The declarations that each purpose reads (tests/*/control, the package's own tests).
_declarations_for() {
    local tests=$_packages_tree/tests
    case $1 in
    run) echo "$tests/drivers/control $tests/window/control" ;;
    pictures) echo "$tests/drivers/control $tests/window/control $tests/delivery/control" ;;
    program-tests) echo "$tests/drivers/control $tests/window/control $tests/runs/control" \
        "$_packages_tree/debian/tests/control" ;;
    windows-tests) echo "$tests/drivers/control $tests/msw/control" ;;
    fresh | test) echo "$tests/"*/control "$_packages_tree/debian/tests/control" ;;
    esac
}

# Updates apt's lists and runs apt-get with the arguments given (an install), as root, without
# questions, saying at least once a minute that it is still at work; another apt or dpkg at work
# (an update, an unattended upgrade) is waited for, up to 10 minutes, not taken for a failure.
_apt_install() {
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -q) log
    # Without root or sudo: the one command that installs all that the script takes, if it said
    # which (ensure_for), else this install's own.
    if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null; then
        echo "Installing what is missing takes root, and there is no sudo here. As root, run:" >&2
        if [ -n "${_installing_for:-}" ]; then
            echo "    su -c '$_packages_tree/scripts/install-packages $_installing_for'" >&2
        else
            echo "    su -c 'apt-get update && apt-get $*'" >&2
        fi
        echo "then this command again." >&2
        exit 1
    fi
    log=$(mktemp)
    { as_root "${apt[@]}" update && as_root "${apt[@]}" "$@"; } 2>&1 |
        "$_packages_tree/scripts/lib/running" --log "$log" "installing Debian packages"
    local status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || tail -20 "$log" >&2
    rm -f "$log"
    return "$status"
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing ${missing[*]}" >&2
    _apt_install install --no-install-recommends "${missing[@]}"
}

# Installs what the Build-Depends of debian/control name, and build-essential: the compiler,
# CMake, wxWidgets for GTK and GTK's own headers (the display backend is chosen through GDK),
# GoogleTest. dpkg-checkbuilddeps says whether any is missing, apt-get build-dep installs them.
ensure_build_depends() {
    (cd "$_packages_tree" && dpkg-checkbuilddeps 2>/dev/null) && return 0
    echo "Installing the Build-Depends of debian/control" >&2
    _apt_install build-dep --no-install-recommends "$_packages_tree"
}

# The Depends fields of the declarations given (grep-dctrl's options first, if any, then --),
# a line each, but for the package itself, which the package's tests take from its build.
declared_depends() {
    local filter=()
    while [ "$1" != -- ]; do filter+=("$1"); shift; done
    shift
    grep-dctrl -n -s Depends "${filter[@]:-}" "$@" 2>/dev/null |
        sed -e ':a' -e 'N' -e '$!ba' -e 's/\n[[:space:]]\+/ /g' |
        sed -E 's/(^|, *)pulsovar *(,|$)/\1/; s/, *$//' | grep .
}

# Installs what the declarations' Depends fields name, as autopkgtest does in a testbed: apt
# satisfies them, alternatives and versions as written, all at once.
ensure_declared() {
    local fields=()
    mapfile -t fields < <(declared_depends "$@")
    [ ${#fields[@]} -gt 0 ] || return 0
    # (A dry run needs no root: root is asked for only when something is to be installed.)
    DEBIAN_FRONTEND=noninteractive apt-get -q satisfy -s --no-install-recommends "${fields[@]}" 2>/dev/null |
        grep -q '^0 upgraded, 0 newly installed' && return 0
    echo "Installing what the checks declare they depend on" >&2
    _apt_install satisfy --no-install-recommends "${fields[@]}"
}

# The subordinate user and group ids of this user, which Debian's tools map into their systems
# in their unshare mode: Debian's adduser gives every new user a range; one made otherwise may
# have none, and is given one where root is at hand, else told the one command that gives it
# (scripts/lib/machine.sh, which the test command asks first).
ensure_subordinate_ids() {
    machine_lacks subordinate-ids >/dev/null || return 0
    root_at_hand || { machine_lacks subordinate-ids >&2; return 1; }
    as_root bash "$_packages_tree/scripts/install-packages" --ids-only "$(id -un)"
}

give_subordinate_ids() {
    local file start
    for file in /etc/subuid /etc/subgid; do
        grep -qs "^$1:" "$file" && continue
        start=$(awk -F: 'BEGIN { next_free = 100000 }
            $2 + $3 > next_free { next_free = $2 + $3 } END { print next_free }' "$file" 2>/dev/null)
        echo "$1:${start:-100000}:65536" >>"$file"
    done
}

# Installs what one of the scripts takes, named as scripts/install-packages names it, so that
# without root or sudo the script can say the one command that installs it all as root:
#   run             the program, its tests' build and one window test (scripts/run)
#   program-tests   the program's tests (scripts/test-program)
#   pictures        the pictures of the window (scripts/screenshots)
#   windows-tests   the program's tests on wxMSW under Wine (scripts/build-windows --tests)
#   release         a release (scripts/release)
#   fresh           the fresh system's: the program's tests and the checks that run there too
#   test            all that the test command takes (scripts/test)
# What the calling script found installed is not looked for again by the scripts it runs: it
# says so in PULSOVAR_INSTALLED (the test command, for all that it takes).
ensure_for() {
    _installing_for=$1
    [ "${PULSOVAR_INSTALLED:-}" != test ] || return 0
    ensure_packages "${SCRIPT_PACKAGES[@]}" || return
    local declarations
    read -ra declarations <<<"$(_declarations_for "$1")"
    case $1 in
    run | program-tests)
        ensure_build_depends && ensure_declared -- "${declarations[@]}" &&
            ensure_packages "${PROGRAM_PACKAGES[@]}"
        ;;
    # (Of the checks of what is handed out, the one that makes the pictures.)
    pictures)
        ensure_build_depends && ensure_declared -F Files -r . -o -F Tests -X screenshots-test -- \
            "${declarations[@]}" && ensure_packages "${PROGRAM_PACKAGES[@]}"
        ;;
    # (The program's tests, and the checks labelled fresh.)
    fresh) ensure_for program-tests && ensure_declared -F Labels fresh -- "${declarations[@]}" ;;
    windows-tests) ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}" && ensure_declared -- "${declarations[@]}" ;;
    release) ensure_packages "${RELEASE_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" && ensure_subordinate_ids ;;
    test)
        ensure_build_depends && ensure_declared -- "${declarations[@]}" &&
            ensure_packages "${PROGRAM_PACKAGES[@]}" "${RELEASE_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" &&
            ensure_subordinate_ids
        ;;
    *) echo "packages: nothing to install for '$1'" >&2; return 2 ;;
    esac
}
