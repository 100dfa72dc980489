# Every Debian package that the build, the program and the tests need, installed without
# Recommends, so that a fresh minimal Debian 12 or 13 gets exactly these and nothing a machine
# image may happen to carry: what the Debian package's own files name (the Build-Depends of
# debian/control, the Depends of its tests in debian/tests/control), read from there, and the
# rest named here. Sourced by the run, test and Windows scripts.

. "$(dirname "${BASH_SOURCE[0]}")/project.sh"
_packages_tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Runs a command as root: as it is for root, through sudo for another user. Where there is no
# sudo (a Debian installed with a root password has none), it says what to run as root
# instead, and fails.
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

# Whether root can be had without asking: as root, or through sudo that asks for no password
# (a check has no terminal to ask on).
root_at_hand() {
    [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }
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
        "$_packages_tree/scripts/running" --log "$log" "installing Debian packages"
    local status=${PIPESTATUS[0]}
    [ "$status" -eq 0 ] || tail -20 "$log" >&2
    rm -f "$log"
    return "$status"
}

# Installs the Debian packages named as arguments that are not installed yet.
ensure_packages() {
    local missing=()
    local package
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
    ensure_packages dpkg-dev
    (cd "$_packages_tree" && dpkg-checkbuilddeps 2>/dev/null) && return 0
    echo "Installing the Build-Depends of debian/control" >&2
    _apt_install build-dep --no-install-recommends "$_packages_tree"
}

# Installs what the package's own tests depend on, as autopkgtest does in a testbed: grep-dctrl
# reads each test's Depends field in debian/tests/control, and apt-get satisfies it, alternatives
# and versions as written, but for the package itself, which the tests take from its build.
ensure_test_depends() {
    ensure_packages dctrl-tools
    local field
    while IFS= read -r field; do
        field=$(sed -E 's/(^|, *)pulsovar *(,|$)/\1/; s/, *$//' <<<"$field")
        # (A dry run needs no root: root is asked for only when something is to be installed.)
        DEBIAN_FRONTEND=noninteractive apt-get -q satisfy -s --no-install-recommends "$field" 2>/dev/null |
            grep -q '^0 upgraded, 0 newly installed' && continue
        echo "Installing what the package's tests depend on: $field" >&2
        _apt_install satisfy --no-install-recommends "$field"
    done < <(grep-dctrl -n -s Depends '' "$_packages_tree/debian/tests/control" |
        sed -e ':a' -e 'N' -e '$!ba' -e 's/\n[[:space:]]\+/ /g')
}

# The subordinate user and group ids of this user, which Debian's tools map into their systems
# in their unshare mode: Debian's adduser gives every new user a range; one made otherwise may
# have none, and is given one (give_subordinate_ids) where root is at hand, else told the one
# command that gives it.
ensure_subordinate_ids() {
    local user
    user=$(id -un)
    grep -qs "^$user:" /etc/subuid && grep -qs "^$user:" /etc/subgid && return 0
    if root_at_hand; then
        as_root bash -c "$(declare -f give_subordinate_ids); give_subordinate_ids $user"
        return
    fi
    echo "Debian's tools map subordinate ids, and $user has none in /etc/subuid or /etc/subgid. As root, run:" >&2
    echo "    su -c '$_packages_tree/scripts/install-packages test'" >&2
    echo "then this command again." >&2
    return 1
}

# Gives user $1 the usual 65536 subordinate user and group ids where it has none, past every
# range already given, as adduser does. As root.
give_subordinate_ids() {
    local file start
    for file in /etc/subuid /etc/subgid; do
        grep -qs "^$1:" "$file" && continue
        start=$(awk -F: 'BEGIN { next_free = 100000 }
            $2 + $3 > next_free { next_free = $2 + $3 } END { print next_free }' "$file" 2>/dev/null)
        echo "$1:${start:-100000}:65536" >>"$file"
    done
}

# Debian's tools that make the source package and read its changelog, for the release.
DEBIAN_BUILD_PACKAGES=(dpkg-dev)

# What the running program needs beyond the libraries it links: the SVG loader that draws the
# check box's mark (which the Debian package depends on), and what GTK only recommends: a font,
# the icon themes, and the accessibility bus that GTK connects to at start-up.
# The library's French texts, which the package depends on too.
PROGRAM_PACKAGES=(fonts-dejavu-core librsvg2-common adwaita-icon-theme hicolor-icon-theme
    at-spi2-core wx3.2-i18n)

# The program's tests: what the package's own tests depend on (debian/tests/control: the compiler
# and GoogleTest, a private X server with a window manager, the X tools that drive and read it,
# and Xlib and XTest for the tap helper), with ccache, which keeps what the compiler made for the next
# build; xauth for the X server and xwd (x11-apps) for the pictures;
# Debian's precompiled locales, among them the French and English ones that the tests and the
# second build of the release run in (nothing to generate); procps for ps; a 7-segment font and
# fontTools to make the LCD face; a headless GNOME compositor with XWayland and a D-Bus session
# for it; and the Orca screen reader with its speech server (which needs no sound device: what
# Orca says is read from its debug log).
PROGRAM_TEST_PACKAGES=(ccache xauth x11-apps locales-all procps fonts-dseg
    python3 python3-fonttools mutter xwayland dbus-daemon dbus-x11 orca speech-dispatcher
    python3-pyatspi)

# labwc, the Raspberry Pi's desktop, run headless with XWayland, with grim for its screenshots,
# wtype for the keys that labwc itself takes, and xmessage (x11-utils) for a window to open
# over Pulsovar's. Debian 12 has no labwc: its test is skipped there.
[ "$(machine_debian)" = bookworm ] ||
    PROGRAM_TEST_PACKAGES+=(labwc grim wtype)

# Installs what the program's build and tests take: the Build-Depends, the tests' Depends, and the
# packages above.
ensure_program_test_packages() {
    ensure_build_depends
    ensure_test_depends
    ensure_packages "${PROGRAM_PACKAGES[@]}" "${PROGRAM_TEST_PACKAGES[@]}"
}

# Installs what one of the scripts takes, named as scripts/install-packages names it, so that
# without root or sudo the script can say the one command that installs it all as root:
#   run             the program, its tests' build and one window test (scripts/run)
#   program-tests   the program's tests (scripts/test-program)
#   pictures        the pictures of the window (scripts/screenshots)
#   windows-tests   the program's tests on wxMSW under Wine (tests/msw-tests.sh)
#   test            all that the test command takes (scripts/test): the program's tests and the
#                   checks of what is handed out (scripts/test-delivery)
# What the calling script found installed is not looked for again by the scripts it runs: it
# says so in PULSOVAR_INSTALLED (the test command, for all that it takes).
ensure_for() {
    _installing_for=$1
    [ "${PULSOVAR_INSTALLED:-}" != test ] || return 0
    case $1 in
    run) ensure_build_depends && ensure_test_depends && ensure_packages "${PROGRAM_PACKAGES[@]}" ;;
    program-tests) ensure_program_test_packages ;;
    pictures) ensure_for run && ensure_packages "${PICTURE_PACKAGES[@]}" ;;
    windows-tests) ensure_packages "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" ;;
    test)
        ensure_program_test_packages &&
            ensure_packages "${DELIVERY_TEST_PACKAGES[@]}" "${DEBIAN_BUILD_PACKAGES[@]}" \
                "${WINDOWS_BUILD_PACKAGES[@]}" "${WINDOWS_TEST_PACKAGES[@]}" \
                "${DEBIAN_TOOLS_PACKAGES[@]}" "${ARM64_TEST_PACKAGES[@]}" &&
            ensure_subordinate_ids
        ;;
    *) echo "packages: nothing to install for '$1'" >&2; return 2 ;;
    esac
}

# What the pictures of the window take (scripts/screenshots), beside the package tests' X server,
# window manager, X tools and tap helper: xauth, xwd (x11-apps) and Python to write the PNG files.
PICTURE_PACKAGES=(xauth x11-apps python3)

# The checks of what is handed out: git, through which the release is made from a clone; the
# desktop and AppStream validators; man to render the manual page; lintian; diffoscope to show
# what differs between two builds, and datefudge and disorderfs for the time and file-order
# variations of the second one; file; MinGW's binutils for the Windows resources; Wine; and
# Chromium for the release's page.
DELIVERY_TEST_PACKAGES=(git dpkg-dev desktop-file-utils appstream man-db lintian diffoscope-minimal
    datefudge disorderfs file binutils-mingw-w64-x86-64 wine wine64 fonts-wine chromium)

# The Windows build: the MinGW-w64 cross compilers (POSIX threads), NSIS for the installer, what
# it takes to fetch and build wxWidgets from Debian's source package, and Python for the help
# file.
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 nsis dpkg-dev xz-utils wx3.2-i18n python3)

# The program's own tests built for Windows and run under Wine (tests/msw-tests.sh), beside the
# Windows build: GoogleTest's source, built there by MinGW-w64; Wine; ccache; and the private X
# server, window manager and LCD face of the window tests on Linux.
WINDOWS_TEST_PACKAGES=(googletest wine wine64 ccache xvfb openbox wmctrl x11-utils fonts-dseg
    python3-fonttools)

# Debian's own build and test tools, run in systems of their own (scripts/debian-tools.sh):
# mmdebstrap makes the systems, sbuild builds in them, autopkgtest and piuparts test there, all
# in their "unshare" mode, which maps the subordinate ids that uidmap's tools give; the keyring
# checks the archive of any Debian release; arch-test tells mmdebstrap which architectures run.
DEBIAN_TOOLS_PACKAGES=(sbuild mmdebstrap uidmap autopkgtest piuparts debian-archive-keyring
    arch-test)

# The arm64 check (tests/arm64-test.sh): qemu's user-mode emulator (Debian 12 names its package
# qemu-user-static; Debian 13 makes qemu-user static), called by name, and the tools that do in
# its arm64 root what the packages' triggers would: the GSettings schemas compiled, the font
# cache made; binutils' readelf for the program's loader.
ARM64_TEST_PACKAGES=(libglib2.0-bin fontconfig binutils python3)
if [ "$(machine_debian)" = bookworm ]; then
    ARM64_TEST_PACKAGES+=(qemu-user-static)
    QEMU_AARCH64=/usr/bin/qemu-aarch64-static
else
    ARM64_TEST_PACKAGES+=(qemu-user)
    QEMU_AARCH64=/usr/bin/qemu-aarch64
fi
