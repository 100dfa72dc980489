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
