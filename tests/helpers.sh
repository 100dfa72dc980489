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
