# Shared by the shell tests: failures are counted, reported, and decide the exit status.
failures=0
case_name=""

fail() {
    echo "FAIL${case_name:+ [$case_name]}: $*"
    failures=$((failures + 1))
}

# Ends the test: exit 1 after any failure, else prints "ok: " and the arguments.
finish() {
    if [ $failures -ne 0 ]; then
        echo "$failures failed"
        exit 1
    fi
    echo "ok: $*"
    exit 0
}

# The text of the library's French catalogue $1 for the English text $2, with "%s" replaced by
# $3; fails where the catalogue gives no French for it.
french() {
    python3 - "$@" <<'PY'
import gettext, sys
catalogue, english, value = sys.argv[1:4]
french = gettext.GNUTranslations(open(catalogue, "rb")).gettext(english)
print(french.replace("%s", value))
sys.exit(french == english)
PY
}

# Prints the id of the first visible window of process $1 whose name matches the regular
# expression $2, waiting up to $3 seconds (10 by default); fails if none comes.
wait_for_window() {
    local id
    for _ in $(seq $((${3:-10} * 10))); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Copies the source tree $1 into the new folder $2 as it would be committed: the tracked and the
# new files, without what git ignores (the build folders).
copy_source_tree() {
    mkdir -p "$2" &&
        git -C "$1" ls-files -z --cached --others --exclude-standard |
        (cd "$1" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$1" --null -T - -cf - | tar -C "$2" -xf -
}

# The project's version, as CMakeLists.txt sets it, in the source tree $1.
project_version() {
    sed -n 's/^project(pulsovar VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}
