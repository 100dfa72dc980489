#!/usr/bin/env bash
# Runs the checks given, each a name and a shell command line (NAME=COMMAND_LINE), side by side,
# as one check of a system of their own: it fails if any of them fails, or skips (exit 77) where
# a CI run may not skip it (tests/skips). Each check's lines are shown, in the order given, once
# it has ended, then which checks ran and which skipped.
#
#   each-check.sh NAME=COMMAND_LINE...
set -u
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
pids=()
for i in $(seq $#); do
    bash -c "${!i#*=}" >"$out/$i" 2>&1 &
    pids+=($!)
done
failed=() ran=() skipped=()
for i in $(seq $#); do
    wait "${pids[$((i - 1))]}"
    status=$?
    name=${!i%%=*}
    echo "== $name: ${!i#*=}"
    cat "$out/$i"
    if [ $status -eq 77 ]; then
        # Why, as the check said it: its line that says SKIPPED, else its last.
        why=$(grep -m1 SKIPPED "$out/$i" || tail -1 "$out/$i")
        tests/skips check "$name" "${why:-it said nothing}" || failed+=("$name")
        skipped+=("$name")
    elif [ $status -eq 0 ]; then
        ran+=("$name")
    else
        failed+=("$name")
    fi
done
echo "ran: ${ran[*]:-nothing}"
[ ${#skipped[@]} -eq 0 ] || echo "skipped: ${skipped[*]}"
if [ ${#failed[@]} -ne 0 ]; then
    printf 'FAILED: %s\n' "${failed[@]}"
    exit 1
fi
echo "ok: ${#ran[@]} of $# checks passed${skipped[*]:+, ${#skipped[@]} skipped}"
