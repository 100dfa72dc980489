# What the checks of what is handed out share. Sourced by them, after tests/runner/cases.sh
# (whose fail they call).
#
#   copy_source_tree TREE NEW     copies TREE into the new folder NEW as it would be committed:
#                                 the tracked and the new files, without what git ignores
#   expect_no_own_warnings LOG... fails unless the build logs, each a real build's, hold no
#                                 compiler warning on Pulsovar's own sources
#   expect_built_in BUILDINFO RELEASE   fails unless the .buildinfo file records a build in a
#                                 system of that Debian release
#   icon_language DUMP            the language of the icon group MAINICON in a resource dump
#                                 (windres -O rc), as it writes it ("LANGUAGE 12, 1" for French)

. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/project.sh"

copy_source_tree() {
    mkdir -p "$2" &&
        git -C "$1" ls-files -z --cached --others --exclude-standard | _existing_in "$1" |
            tar -C "$1" --null -T - -cf - | tar -C "$2" -xf -
}

# Of the paths on standard input (ended by NULs), those that exist in the folder $1: a file that
# git still tracks may have been deleted in the tree.
_existing_in() {
    local path
    while IFS= read -r -d '' path; do
        [ ! -e "$1/$path" ] || printf '%s\0' "$path"
    done
}

# A warning names the file it is about; those of the program's own folders are ours (one about
# a wxWidgets or GoogleTest header is the library's, even when our code includes it).
expect_no_own_warnings() {
    local log found
    for log; do
        grep -q 'Building CXX object' "$log" 2>/dev/null || fail "$log is no build's log (it compiles nothing)"
    done
    found=$(grep -h -E -A3 '(^|/)(app|frame|engine|tests|bench|resources)/[^ :]+:[0-9]+(:[0-9]+)?: warning:' "$@" 2>/dev/null)
    if [ -n "$found" ]; then
        head -40 <<<"$found"
        fail "the build warned on the program's own sources (above)"
    fi
}

# (The version of its base-files: 12.x in Debian 12, 13.x in Debian 13.)
expect_built_in() {
    local base_files
    base_files=$(sed -n 's/^ base-files (= \([0-9]*\)\..*/\1/p' "$1")
    [ "$base_files" = "$(debian_number "$2")" ] ||
        fail "${1##*/} was built in Debian ${base_files:-?}, not $2"
}

# (The dump names a language only where it changes, so the icon group's is the last one before
# it.)
icon_language() {
    awk '/^LANGUAGE/ { language = $0 } /^"MAINICON" 14/ { print language; exit }' "$1"
}
