# Every Debian package that the build, the program and the tests need, named here and installed
# without Recommends, so that a fresh minimal Debian 12 or 13 gets exactly these and nothing a
# machine image may happen to carry. Sourced by the run, test and Windows scripts.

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
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Another apt or dpkg at work (an update, an unattended upgrade) is waited for, up to 10
    # minutes, not taken for a failure.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -q \
        --no-install-recommends "${missing[@]}" >/dev/null
}

# The compiler, CMake, wxWidgets for GTK and GTK's own headers (the display backend is chosen
# through GDK), and the library's French texts.
BUILD_PACKAGES=(g++ make cmake pkgconf libwxgtk3.2-dev libgtk-3-dev wx3.2-i18n)

# The Debian package's build (debian/control's Build-Depends, with GoogleTest for the tests it
# runs, beyond the packages above) and Debian's build tools.
DEBIAN_BUILD_PACKAGES=(build-essential dpkg-dev debhelper libgtest-dev)

# What the running program needs beyond the libraries it links: the SVG loader that draws the
# check box's mark (which the Debian package depends on), and what GTK only recommends: a font,
# the icon themes, and the accessibility bus that GTK connects to at start-up.
PROGRAM_PACKAGES=(fonts-dejavu-core librsvg2-common adwaita-icon-theme hicolor-icon-theme
    at-spi2-core)

# The tests: git, through which the package and release tests copy the source tree; GoogleTest;
# a private X server with a window manager and the X tools that drive and read it (XTest and
# Xlib for the input and drop helpers); locales for the French and English runs; procps for ps;
# a 7-segment font and fontTools to make the LCD face; the desktop and AppStream validators; man
# to render the manual page; lintian to check the Debian package, reprotest (with faketime and
# disorderfs for the time and file-order variations) and diffoscope to build it again and show
# what differs; file; MinGW's binutils for
# the Windows resources; a headless GNOME compositor with XWayland and a D-Bus session for it;
# Wine; and the Orca screen reader with its speech server (which needs no sound device: what
# Orca says is read from its debug log).
TEST_PACKAGES=(git libgtest-dev xvfb xauth openbox xdotool wmctrl x11-utils libx11-dev libxtst-dev
    locales procps fonts-dseg python3 python3-fonttools desktop-file-utils appstream man-db
    lintian reprotest faketime disorderfs diffoscope-minimal file
    binutils-mingw-w64-x86-64 mutter xwayland dbus-daemon dbus-x11 wine wine64 fonts-wine orca
    speech-dispatcher python3-pyatspi)

# labwc, the Raspberry Pi's desktop, run headless with XWayland, with grim for its screenshots,
# wtype for the keys that labwc itself takes, and xmessage (x11-utils) for a window to open
# over Pulsovar's. Debian 12 has no labwc: its test is skipped there.
[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ] ||
    TEST_PACKAGES+=(labwc grim wtype)

# The Windows build: the MinGW-w64 cross compilers (POSIX threads), NSIS for the installer, and
# what it takes to fetch and build wxWidgets from Debian's source package.
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 nsis dpkg-dev xz-utils wx3.2-i18n)

# Debian's own build and test tools, run in systems of their own (scripts/debian-tools.sh):
# mmdebstrap makes the systems, sbuild builds in them, autopkgtest and piuparts test there, all
# in their "unshare" mode, which maps the subordinate ids that uidmap's tools give; the keyring
# checks the archive of any Debian release.
DEBIAN_TOOLS_PACKAGES=(sbuild mmdebstrap uidmap autopkgtest piuparts debian-archive-keyring)
