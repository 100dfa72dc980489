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

# Debian's tools that make the source package and read its changelog, for the release.
DEBIAN_BUILD_PACKAGES=(dpkg-dev)

# What the running program needs beyond the libraries it links: the SVG loader that draws the
# check box's mark (which the Debian package depends on), and what GTK only recommends: a font,
# the icon themes, and the accessibility bus that GTK connects to at start-up.
PROGRAM_PACKAGES=(fonts-dejavu-core librsvg2-common adwaita-icon-theme hicolor-icon-theme
    at-spi2-core)

# The program's tests: GoogleTest; a private X server with a window manager and the X tools that
# drive and read it (XTest and Xlib for the input and drop helpers, xwd for the pictures);
# locales for the French and English runs; procps for ps; a 7-segment font and fontTools to make
# the LCD face; a headless GNOME compositor with XWayland and a D-Bus session for it; and the
# Orca screen reader with its speech server (which needs no sound device: what Orca says is read
# from its debug log).
PROGRAM_TEST_PACKAGES=(libgtest-dev xvfb xauth openbox xdotool wmctrl x11-utils x11-apps libx11-dev
    libxtst-dev locales procps fonts-dseg python3 python3-fonttools mutter xwayland dbus-daemon
    dbus-x11 orca speech-dispatcher python3-pyatspi)

# labwc, the Raspberry Pi's desktop, run headless with XWayland, with grim for its screenshots,
# wtype for the keys that labwc itself takes, and xmessage (x11-utils) for a window to open
# over Pulsovar's. Debian 12 has no labwc: its test is skipped there.
[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ] ||
    PROGRAM_TEST_PACKAGES+=(labwc grim wtype)

# What the pictures of the window take (scripts/screenshots): a private X server with a window
# manager, the X tools that find and draw the window, and Xlib and XTest for the tap helper.
PICTURE_PACKAGES=(xvfb xauth openbox xdotool x11-utils x11-apps libx11-dev libxtst-dev python3)

# The checks of what is handed out: git, through which the release is made from a clone; the
# desktop and AppStream validators; man to render the manual page; lintian; diffoscope to show
# what differs between two builds, and datefudge and disorderfs for the time and file-order
# variations of the second one; file; MinGW's binutils for the Windows resources; Wine; and
# Chromium for the release's page.
DELIVERY_TEST_PACKAGES=(git dpkg-dev desktop-file-utils appstream man-db lintian diffoscope-minimal
    datefudge disorderfs file binutils-mingw-w64-x86-64 wine wine64 fonts-wine chromium)

# The Windows build: the MinGW-w64 cross compilers (POSIX threads), NSIS for the installer, and
# what it takes to fetch and build wxWidgets from Debian's source package.
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    binutils-mingw-w64-x86-64 nsis dpkg-dev xz-utils wx3.2-i18n)

# Debian's own build and test tools, run in systems of their own (scripts/debian-tools.sh):
# mmdebstrap makes the systems, sbuild builds in them, autopkgtest and piuparts test there, all
# in their "unshare" mode, which maps the subordinate ids that uidmap's tools give; the keyring
# checks the archive of any Debian release. An arm64 system runs under qemu's static emulator
# (Debian 12 names its package qemu-user-static; Debian 13 makes qemu-user static), which
# mmdebstrap checks with arch-test.
DEBIAN_TOOLS_PACKAGES=(sbuild mmdebstrap uidmap autopkgtest piuparts debian-archive-keyring
    arch-test)
if [ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" = bookworm ]; then
    DEBIAN_TOOLS_PACKAGES+=(qemu-user-static)
    QEMU_AARCH64=/usr/bin/qemu-aarch64-static
else
    DEBIAN_TOOLS_PACKAGES+=(qemu-user)
    QEMU_AARCH64=/usr/bin/qemu-aarch64
fi
