#!/usr/bin/env bash
# Runs the checks given, each a shell command line, one after the other whatever became of the
# one before, as one check of a system of their own: it fails if any of them fails (a check
# that reports itself skipped, with 77, does not).
#
#   each-check.sh COMMAND_LINE...
set -u
failed=()
for check; do
    echo "== $check"
    bash -c "$check"
    status=$?
    [ $status -eq 0 ] || [ $status -eq 77 ] || failed+=("$check")
done
if [ ${#failed[@]} -ne 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "ok: all $# checks"
