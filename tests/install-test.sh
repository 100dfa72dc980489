#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop expects of it: the
# program, a valid menu entry that starts it by its icon in the hicolor theme, drawn from the
# window icon; valid AppStream metadata that points at both the menu entry (its desktop id) and
# the program (the binary it provides, installed in bin/), and gives the licence; the labwc
# window rule among the examples; and a manual page that man renders without warnings, with the
# program's version and each part of the help.
#
#   install-test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
. "$(dirname "$0")/helpers.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

id=org.example.pulsovar
desktop=$prefix/share/applications/$id.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/$id.svg
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -x "$prefix/bin/pulsovar" ] || fail "bin/pulsovar is missing or not executable"
for file in "$desktop" "$icon" "$metainfo"; do
    [ -f "$file" ] || fail "${file#$prefix/} is missing"
done

desktop-file-validate "$desktop" || fail "desktop-file-validate"
# AppStream's validator, down to its pedantic hints: only informations may remain.
validation=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $validation"
grep -E '^[EWP]: ' <<<"$validation" && fail "appstreamcli $(appstreamcli --version | sed 's/.*: //') warns"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metadata does not give the program's licence"
cmp -s "$source/resources/labwc-rc.xml" "$prefix/share/doc/pulsovar/examples/labwc-rc.xml" ||
    fail "share/doc/pulsovar/examples/labwc-rc.xml is missing or not the rule"
manual=$prefix/share/man/man1/pulsovar.1
if [ -f "$manual" ]; then
    # Rendered as man shows it, with groff's warnings on: none may show.
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "the manual page: $warnings"
    grep -q "^\.TH PULSOVAR 1 .*Pulsovar $(project_version "$source")" "$manual" ||
        fail "the manual page does not carry the program's version"
    # It tells how to use the program, as the help does: each of the help's parts is one of it.
    sections=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$manual" 2>/dev/null | grep -v '^ ')
    while IFS= read -r heading; do
        grep -qxF "$heading" <<<"$sections" || fail "the manual page has no part \"$heading\""
    done < <(python3 -c 'import re, sys; print(*(h.upper() for h in re.findall("^## (.*)$",
        open(sys.argv[1], encoding="utf-8").read(), re.M)), sep="\n")' "$source/resources/help/fr.md")
else
    fail "share/man/man1/pulsovar.1 is missing"
fi

value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Name)" = Pulsovar ] || fail "Name is '$(value Name)'"
[ "$(value Exec)" = pulsovar ] || fail "Exec is '$(value Exec)'"
[ "$(value Terminal)" = false ] || fail "Terminal is '$(value Terminal)'"
[ "$(value Icon)" = "$id" ] || fail "Icon is '$(value Icon)', the icon file is $id.svg"
[ "$(value Categories)" = "Audio;AudioVideo;Music;" ] || fail "Categories '$(value Categories)'"
[ -n "$(value 'Comment')" ] || fail "no Comment"
# What the metadata points at, each of which must be installed.
while read -r kind name; do
    case $kind in
    desktop-id) [ -f "$prefix/share/applications/$name" ] || fail "the metadata launches $name, not installed" ;;
    binary) [ -x "$prefix/bin/$name" ] || fail "the metadata provides the program $name, not in bin/" ;;
    esac
done < <(python3 - "$metainfo" <<'PY'
import sys
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
for launchable in root.findall("launchable[@type='desktop-id']"):
    print("desktop-id", launchable.text.strip())
for binary in root.findall("provides/binary"):
    print("binary", binary.text.strip())
PY
)
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
grep -q "<binary>pulsovar</binary>" "$metainfo" || fail "the metadata does not provide the program pulsovar"

# The scalable icon is the window icon's picture, square for pixel.
/usr/bin/python3 - "$source/resources/pulsovar.xpm" "$icon" <<'PY' || fail "icon differs from the window icon"
import re, sys
xpm_rows = re.findall(r'"([^"]*)"', open(sys.argv[1]).read())[5:21]
colours = {"X": "#000000", ".": "#ffffff", "o": "#ffff00"}
xpm = {(x, y): colours[c] for y, row in enumerate(xpm_rows) for x, c in enumerate(row) if c != " "}
svg = {(int(x), int(y)): fill.lower() for x, y, fill in re.findall(
    r'<rect x="(\d+)" y="(\d+)" width="1" height="1" fill="(#[0-9a-fA-F]{6})"/>',
    open(sys.argv[2]).read())}
if len(xpm) != 3 * 32 or svg != xpm:
    print("xpm pixels:", len(xpm), "svg squares:", len(svg))
    sys.exit(1)
PY

finish "install tree validated"
