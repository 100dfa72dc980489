# wxWidgets for Windows, built once from Debian's own source package with MinGW-w64 and kept
# in a cache outside the tree, named by the source version. Sourced by scripts/build-windows.
#
#   wxmsw_prefix    prints the install prefix of the cached library, building it first if needed
#
# The version is that of the machine's own wxWidgets (its wx3.2-i18n, whose French catalogue the
# Windows program carries). Its source package is fetched, when the cache has no build of it,
# through an apt state of the build's own, from the Debian archive of the machine's release:
# nothing under /etc/apt is written, no root is needed, and apt checks every file against the
# archive's signed index as usual. The build is made in a folder of its own and renamed into
# place once whole, so that two runs at once may read one build while another makes it; and
# only one run makes it.

WXMSW_HOST=x86_64-w64-mingw32
WXMSW_CACHE=$PULSOVAR_CACHE  # (scripts/lib/project.sh)

# Everything the program does not use is left out, and the library is built without debug
# information (the program is delivered stripped): it builds in half the time and links smaller.
# Each of its files starts with the same heavy headers (wx/wxprec.h), which are compiled once,
# as a precompiled header, rather than in every file.
# The program needs the core and base libraries with their message and About boxes, the
# hyperlink control, font enumeration, drag and drop of files, logging to message boxes,
# translations and the standard paths; and accessibility, through which the check box, which
# shows no text, gets a name that screen readers say.
WXMSW_CONFIGURE_OPTIONS=(
    --host=$WXMSW_HOST --disable-shared --without-libpng --without-libjpeg --without-libtiff
    --without-zlib --without-expat --without-regex --without-opengl --disable-webview
    --disable-mediactrl --disable-stc --disable-richtext --disable-aui --disable-ribbon
    --disable-propgrid --disable-html --disable-xrc --disable-webrequest --disable-sockets
    --disable-protocol --disable-url --disable-fs_inet --disable-svg --disable-sound
    --disable-grid --disable-dataviewctrl --disable-treelist --disable-printarch --disable-postscript
    --disable-docview --disable-mdi --disable-calendar --disable-datepick --disable-timepick
    --disable-help --disable-mshtmlhelp --disable-htmlhelp --disable-animatectrl
    --disable-richtooltip --disable-notifmsg --disable-taskbaricon --disable-prefseditor
    --disable-fswatcher --disable-secretstore --disable-tarstream --disable-zipstream
    --disable-fs_archive --disable-arcstream --disable-dialupman --disable-ipc
    --disable-addremovectrl --disable-rearrangectrl --disable-bannerwindow
    --disable-commandlinkbutton --disable-treebook --disable-toolbook --disable-listbook
    --disable-choicebook --disable-searchctrl --disable-editablebox --disable-infobar
    --disable-odcombobox --disable-bmpcombobox --disable-sash --disable-splitter
    --disable-filectrl --disable-filepicker --disable-dirpicker --disable-fontpicker
    --disable-colourpicker --enable-accessibility --enable-precomp-headers
    CFLAGS=-O2 CXXFLAGS=-O2
)
# configure writes the install prefix, the builder's cache folder, into setup.h, whence it would
# end up in the program (as wxGetInstallPrefix's answer, which only Unix asks for): the program
# would differ from one builder's folder to another's. The line goes; the answer is then empty.
WXMSW_SETUP_EDIT='/^#define wxINSTALL_PREFIX /d'
# The library also records when it was compiled (__DATE__ and __TIME__, in the text that
# wxGetLibraryVersionInfo gives), so two builders building it on different days would hand out
# different programs. The compiler takes that moment from SOURCE_DATE_EPOCH when it is set: here
# the date of the source package's newest changelog entry, which its version fixes.
WXMSW_DATE_FROM=debian/changelog

# Says what went wrong in one line and fails.
_wxmsw_fail() {
    echo "scripts/build-windows: $*" >&2
    return 1
}

# apt, on the private state under $1: the machine's trusted keys and package status, but source
# lists, indexes and downloads of its own.
_wxmsw_apt() {
    local state=$1
    shift
    local options=(-o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/none"
        -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Dir::Cache::archives=$state/cache"
        -o "APT::Get::List-Cleanup=false")
    # As root apt hands downloads to its unprivileged user, who cannot enter root's home where
    # the cache lives; it would fall back with a warning. The files are still checked against
    # the signed index.
    [ "$(id -u)" -eq 0 ] && options+=(-o APT::Sandbox::User=root)
    apt-get "${options[@]}" "$@"
}

# Makes the private apt state under $1 know the source packages of the machine's Debian release,
# its updates and its security updates.
_wxmsw_source_index() {
    local state=$1 release
    release=$(machine_debian)
    mkdir -p "$state/lists/partial" "$state/cache/partial" "$state/none"
    printf '%s\n' "deb-src http://deb.debian.org/debian $release main" \
        "deb-src http://deb.debian.org/debian $release-updates main" \
        "deb-src http://security.debian.org/debian-security $release-security main" \
        >"$state/sources.list"
    _wxmsw_apt "$state" update -q >"$state/update.log" 2>&1 ||
        _wxmsw_fail "could not read the archive's source index (apt-get update: $(grep -m1 '^[EW]:' "$state/update.log"))"
}

# The MinGW-w64 compilers, binutils and runtime headers that the library is built with, with
# their Debian versions: a new upload of any of them builds it again.
_wxmsw_toolchain() {
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
        gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
}

wxmsw_prefix() {
    local version toolchain
    version=$(dpkg-query -W -f='${source:Version}' wx3.2-i18n 2>/dev/null) ||
        _wxmsw_fail "wx3.2-i18n, whose version says which wxWidgets to build, is not installed" || return 1
    toolchain=$(_wxmsw_toolchain) || _wxmsw_fail "the MinGW-w64 compilers are not installed" || return 1
    # Named by the source version, and by a hash of the toolchain and the options it is built
    # with, which its folder records in full.
    local key
    key=$(printf '%s\n' "$toolchain" "${WXMSW_CONFIGURE_OPTIONS[@]}" "$WXMSW_SETUP_EDIT" "$WXMSW_DATE_FROM" | sha256sum | cut -c1-12)
    local prefix="$WXMSW_CACHE/wxwidgets3.2-$version-$WXMSW_HOST-$key"
    [ -f "$prefix/.complete" ] && { echo "$prefix"; return 0; }
    # One build at a time, whichever run it belongs to: another that wants it waits for it. (The
    # lock goes with the process that holds it, however it ends.)
    mkdir -p "$WXMSW_CACHE/locks"
    exec 8>"$WXMSW_CACHE/locks/wxwidgets-$WXMSW_HOST"
    flock -n 8 || { echo "waiting for wxWidgets for Windows, which another run is building" >&2; flock 8; }
    [ -f "$prefix/.complete" ] && { echo "$prefix"; return 0; }

    # Why it is built now: a first build, or what changed since the last one.
    local last
    last=$(ls -td "$WXMSW_CACHE"/wxwidgets3.2-*/.complete 2>/dev/null | head -1)
    if [ -n "$last" ]; then
        last=${last%/.complete}
        local changed
        changed=$(diff <(cat "$last/.key" 2>/dev/null) <(printf 'wxwidgets3.2 %s\n%s\n' "$version" "$toolchain") |
            sed -n 's/^</  was:/p; s/^>/  now:/p')
        echo "wxWidgets for Windows: the cached build ${last##*/} no longer fits:" >&2
        echo "${changed:-  its build options changed}" >&2
    fi
    echo "Building wxWidgets $version for Windows into $prefix (once)" >&2
    # (What a killed build leaves, the next check removes: tests/runner/run-check.)
    local work
    work=$(cache_mktemp -d "$WXMSW_CACHE/.") || return 1
    (
        cd "$work" || exit 1
        _wxmsw_source_index "$work/apt" || exit 1
        _wxmsw_apt "$work/apt" source --download-only -q "wxwidgets3.2=$version" >download.log 2>&1 ||
            _wxmsw_fail "download of the source package wxwidgets3.2 $version failed: $(grep -m1 '^E:' download.log) (the archive may have a newer one: upgrade wx3.2-i18n)" ||
            exit 1
        dpkg-source -x --skip-patches ./*.dsc src >unpack.log 2>&1 ||
            { tail -5 unpack.log >&2; _wxmsw_fail "the source package could not be unpacked"; exit 1; }
        # dpkg-source also checks the uploader's signature on the .dsc, which needs Debian's
        # keyring of developers; without it, it warns (into the log only).
        grep -q 'cannot verify' unpack.log &&
            echo "(uploader's signature not checked, as debian-keyring is not installed: harmless, apt checked every file against the archive's signed index)" >&2
        mkdir src/build-msw
        cd src/build-msw || exit 1
        ../configure --prefix="$prefix" "${WXMSW_CONFIGURE_OPTIONS[@]}" \
            CC=$WXMSW_HOST-gcc-posix CXX=$WXMSW_HOST-g++-posix >configure.log 2>&1 ||
            { tail -30 configure.log >&2; _wxmsw_fail "configuring wxWidgets for Windows failed"; exit 1; }
        sed -i "$WXMSW_SETUP_EDIT" lib/wx/include/*/wx/setup.h ||
            { _wxmsw_fail "configure wrote no setup.h"; exit 1; }
        local date
        date=$(dpkg-parsechangelog -l "../$WXMSW_DATE_FROM" -STimestamp) ||
            { _wxmsw_fail "the source package's changelog has no date"; exit 1; }
        SOURCE_DATE_EPOCH=$date make -j"$(nproc)" >make.log 2>&1 ||
            { tail -30 make.log >&2; _wxmsw_fail "building wxWidgets for Windows failed"; exit 1; }
        make install DESTDIR="$work/installed" >/dev/null
        local built=$work/installed$prefix
        # (Kept, for the release's check that the program records no other day.)
        echo "$date" >"$built/.source-date"
        printf 'wxwidgets3.2 %s\n%s\n' "$version" "$toolchain" >"$built/.key"
        touch "$built/.complete"
        # Another run that built the same at the same time may have put its own in place: it
        # is the same library, and stays.
        mv -T "$built" "$prefix" 2>/dev/null || [ -f "$prefix/.complete" ]
    ) >&2 || { rm -rf "$work"; return 1; }
    rm -rf "$work"
    # Only the newest build is kept: the older ones no longer fit the archive or the compilers
    # (one that a run started earlier may still read is left for a day).
    find "$WXMSW_CACHE" -maxdepth 1 -name 'wxwidgets3.2-*' ! -path "$prefix" -mtime +0 -exec rm -rf {} + 2>/dev/null
    echo "$prefix"
}
