# wxWidgets for Windows, built once from Debian's own source package with MinGW-w64 and kept
# in a cache outside the tree, named by the source version. Sourced by scripts/windows.
#
#   wxmsw_prefix    prints the install prefix of the cached library, building it first if needed

WXMSW_HOST=x86_64-w64-mingw32
WXMSW_CACHE=${PULSOVAR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pulsovar}

# Everything the program does not use is left out: it builds faster and links smaller.
WXMSW_CONFIGURE_OPTIONS=(
    --host=$WXMSW_HOST --disable-shared --without-libpng --without-libjpeg --without-libtiff
    --without-zlib --without-expat --without-regex --without-opengl --disable-webview
    --disable-mediactrl --disable-stc --disable-richtext --disable-aui --disable-ribbon
    --disable-propgrid --disable-html --disable-xrc --disable-webrequest --disable-sockets
    --disable-protocol --disable-url --disable-fs_inet --disable-svg --disable-sound
)

# Makes Debian's source packages known to apt, beside the binary ones, in a file of our own.
wxmsw_enable_sources() {
    apt-cache showsrc wxwidgets3.2 2>/dev/null | grep -q '^Version:' && return 0
    local sources=/etc/apt/sources.list.d/pulsovar-deb-src.sources
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types:.*/Types: deb-src/' | "${sudo[@]}" tee "$sources" >/dev/null
    "${sudo[@]}" apt-get update -q >/dev/null
}

wxmsw_prefix() {
    wxmsw_enable_sources
    local version
    version=$(apt-cache showsrc wxwidgets3.2 | sed -n 's/^Version: //p' | sort -V | tail -1)
    local prefix="$WXMSW_CACHE/wxwidgets3.2-$version-$WXMSW_HOST"
    if [ ! -f "$prefix/.complete" ]; then
        echo "Building wxWidgets $version for Windows into $prefix (once)" >&2
        local work
        work=$(mktemp -d)
        (
            cd "$work"
            apt-get source --download-only "wxwidgets3.2=$version" >/dev/null 2>&1
            dpkg-source -x --skip-patches ./*.dsc src >/dev/null
            mkdir src/build-msw
            cd src/build-msw
            rm -rf "$prefix"
            ../configure --prefix="$prefix" "${WXMSW_CONFIGURE_OPTIONS[@]}" \
                CC=$WXMSW_HOST-gcc-posix CXX=$WXMSW_HOST-g++-posix >configure.log 2>&1 ||
                { tail -30 configure.log >&2; exit 1; }
            make -j"$(nproc)" >make.log 2>&1 || { tail -30 make.log >&2; exit 1; }
            make install >/dev/null
        ) >&2 || { rm -rf "$work"; return 1; }
        rm -rf "$work"
        touch "$prefix/.complete"
    fi
    echo "$prefix"
}
