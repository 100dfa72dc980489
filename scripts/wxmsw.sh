# wxWidgets for Windows, built once from Debian's own source package with MinGW-w64 and kept
# in a cache outside the tree, named by the source version. Sourced by scripts/windows.
#
#   wxmsw_prefix    prints the install prefix of the cached library, building it first if needed
#   wxmsw_built_prefix   prints that of the newest build in the cache, without asking the
#                   archive whether it is still the newest; fails if there is none
#
# The source package is fetched through an apt state of its own under the cache, from the
# archive that the machine already uses: nothing under /etc/apt is written, no root is needed,
# and apt checks every file against the archive's signed index as usual.

WXMSW_HOST=x86_64-w64-mingw32
WXMSW_CACHE=${PULSOVAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pulsovar}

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
    echo "scripts/windows: $*" >&2
    return 1
}

# Earlier versions of this script added a source list of their own to the system's apt set-up.
_wxmsw_remove_old_source_list() {
    local old=/etc/apt/sources.list.d/pulsovar-deb-src.sources
    [ -e "$old" ] || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Removing $old, left by an earlier version of scripts/windows" >&2
    "${sudo[@]}" rm -f "$old"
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
    ${APT_COMMAND:-apt-get} "${options[@]}" "$@"
}

# Makes the private apt state under $1 know the source packages of the suites the machine uses,
# and prints the newest version of wxwidgets3.2 there.
_wxmsw_source_version() {
    local state=$1
    mkdir -p "$state/lists/partial" "$state/cache/partial" "$state/none"
    debian_archive_entries | while read -r uri suite rest; do
        local options=""
        case $rest in *signed-by=*) options="[${rest##* }] " rest=${rest% *} ;; esac
        echo "deb-src ${options}$uri $suite $rest"
    done >"$state/sources.list"
    [ -s "$state/sources.list" ] ||
        _wxmsw_fail "no Debian archive found in this machine's apt sources" || return 1
    _wxmsw_apt "$state" update -q >"$state/update.log" 2>&1 ||
        _wxmsw_fail "could not read the archive's source index (apt-get update: $(grep -m1 '^[EW]:' "$state/update.log"))" ||
        return 1
    local version
    version=$(APT_COMMAND=apt-cache _wxmsw_apt "$state" showsrc wxwidgets3.2 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1)
    [ -n "$version" ] || _wxmsw_fail "the archive has no source package wxwidgets3.2" || return 1
    echo "$version"
}

# The MinGW-w64 compilers, binutils and runtime headers that the library is built with, with
# their Debian versions: a new upload of any of them builds it again.
_wxmsw_toolchain() {
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
        gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
}

wxmsw_built_prefix() {
    local last
    last=$(ls -td "$WXMSW_CACHE"/wxwidgets3.2-*/.complete 2>/dev/null | head -1)
    [ -n "$last" ] || _wxmsw_fail "no wxWidgets for Windows built in $WXMSW_CACHE yet" || return 1
    echo "${last%/.complete}"
}

wxmsw_prefix() {
    _wxmsw_remove_old_source_list || return 1
    local state="$WXMSW_CACHE/apt"
    local version toolchain
    version=$(_wxmsw_source_version "$state") || return 1
    toolchain=$(_wxmsw_toolchain) || _wxmsw_fail "the MinGW-w64 compilers are not installed" || return 1
    # Named by the source version, and by a hash of the toolchain and the options it is built
    # with, which its folder records in full.
    local key
    key=$(printf '%s\n' "$toolchain" "${WXMSW_CONFIGURE_OPTIONS[@]}" "$WXMSW_SETUP_EDIT" "$WXMSW_DATE_FROM" | sha256sum | cut -c1-12)
    local prefix="$WXMSW_CACHE/wxwidgets3.2-$version-$WXMSW_HOST-$key"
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
    local work
    work=$(mktemp -d)
    (
        cd "$work" || exit 1
        _wxmsw_apt "$state" source --download-only -q "wxwidgets3.2=$version" >download.log 2>&1 ||
            _wxmsw_fail "download of the source package wxwidgets3.2 $version failed: $(grep -m1 '^E:' download.log)" ||
            exit 1
        dpkg-source -x --skip-patches ./*.dsc src >unpack.log 2>&1 ||
            { tail -5 unpack.log >&2; _wxmsw_fail "the source package could not be unpacked"; exit 1; }
        # dpkg-source also checks the uploader's signature on the .dsc, which needs Debian's
        # keyring of developers; without it, it warns (into the log only).
        grep -q 'cannot verify' unpack.log &&
            echo "(uploader's signature not checked, as debian-keyring is not installed: harmless, apt checked every file against the archive's signed index)" >&2
        mkdir src/build-msw
        cd src/build-msw || exit 1
        rm -rf "$prefix"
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
        make install >/dev/null
        # (Kept, for the release's check that the program records no other day.)
        echo "$date" >"$prefix/.source-date"
    ) >&2 || { rm -rf "$work"; return 1; }
    rm -rf "$work"
    printf 'wxwidgets3.2 %s\n%s\n' "$version" "$toolchain" >"$prefix/.key"
    touch "$prefix/.complete"
    # Only the newest build is kept: the older ones no longer fit the archive or the compilers.
    [ -z "$last" ] || [ "$last" = "$prefix" ] || rm -rf "$last"
    echo "$prefix"
}
