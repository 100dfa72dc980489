#!/usr/bin/env bash
# Runs the checks given, each a shell command line, side by side, as one check of a system of
# their own: it fails if any of them fails (a check that reports itself skipped, with 77, does
# not). Each check's lines are shown, in the order given, once it has ended.
#
#   each-check.sh COMMAND_LINE...
set -u
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pids=()
for i in $(seq $#); do
    bash -c "${!i}" >"$out/$i" 2>&1 &
    pids+=($!)
done
failed=()
for i in $(seq $#); do
    wait "${pids[$((i - 1))]}"
    status=$?
    echo "== ${!i}"
    cat "$out/$i"
    [ $status -eq 0 ] || [ $status -eq 77 ] || failed+=("${!i}")
done
if [ ${#failed[@]} -ne 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "ok: all $# checks"
