#!/usr/bin/env bash
# Runs the built program as a user would, under the window manager of the current display:
# the window opens (whatever the command line), the process runs at a raised priority, closing
# the window brings up the About box over it, and dismissing that box by its own close box
# ends the program with exit code 0. Nothing may be printed as a GTK warning or a failed check.
#
#   program-test.sh PATH/TO/pulsovar
set -u
program=$1
if [ -z "${DISPLAY:-}" ]; then
    echo "program-test: SKIPPED, no X display (DISPLAY is not set); run it through scripts/test"
    exit 77
fi
for tool in xdotool wmctrl; do
    command -v $tool >/dev/null || { echo "program-test: $tool is missing"; exit 1; }
done

. "$(dirname "$0")/helpers.sh"

# Prints the id of the first visible window of process $1 named exactly $2, waiting up to 10 s.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --all --onlyvisible --pid "$1" --name "^$2\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits up to 10 s for process $1 to end, and sets exit_code to its exit code.
wait_for_exit() {
    for _ in $(seq 100); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            exit_code=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

run_case() {
    case_name=$1
    local expected_stderr=$2
    local failures_before=$failures
    shift 2
    local errors
    errors=$(mktemp)
    "$program" "$@" 2>"$errors" &
    local pid=$!

    local main
    if ! main=$(wait_for_window $pid "Pulsovar in the mix"); then
        fail "the main window did not open"
        kill $pid 2>/dev/null
        cat "$errors"
        return
    fi

    local nice
    nice=$(ps -o ni= -p $pid | tr -d ' ')
    if [ "$(id -u)" -eq 0 ]; then
        [ "$nice" -lt 0 ] || fail "the priority was not raised (nice $nice)"
    fi

    wmctrl -i -c "$main"  # the title bar's close box
    local about
    if ! about=$(wait_for_window $pid "About Pulsovar in the mix"); then
        fail "closing the window showed no About box"
        kill $pid 2>/dev/null
        return
    fi
    xdotool search --all --onlyvisible --pid $pid --name "^Pulsovar in the mix\$" >/dev/null ||
        fail "the main window left the screen before the About box was dismissed"
    sleep 0.5
    kill -0 $pid 2>/dev/null || fail "the program ended while the About box was open"

    wmctrl -i -c "$about"  # the About box's own close box
    if ! wait_for_exit $pid; then
        fail "the program did not end once the About box was dismissed"
        kill $pid 2>/dev/null
        return
    fi
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code"

    if grep -E "Gtk-WARNING|Gtk-CRITICAL|GLib-.*CRITICAL|assert" "$errors"; then
        fail "warnings on stderr"
    fi
    if [ -n "$expected_stderr" ]; then
        grep -q -- "$expected_stderr" "$errors" || fail "stderr lacks '$expected_stderr'"
    elif [ -s "$errors" ]; then
        fail "unexpected stderr:"
        cat "$errors"
    fi
    rm -f "$errors"
    [ $failures -eq $failures_before ] && echo "ok [$case_name]"
}

# Without a display: one plain line and a failure exit code, not a crash or a wall of warnings.
case_name="no display"
errors=$(mktemp)
env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>"$errors" >/dev/null
code=$?
[ "$code" -ne 0 ] || fail "exit code 0 without a display"
[ "$(wc -l <"$errors")" -eq 1 ] || fail "$(wc -l <"$errors") lines on stderr, not one"
grep -q "no display available" "$errors" || fail "the message does not say there is no display"
rm -f "$errors"
[ $failures -eq 0 ] && echo "ok [$case_name]"

run_case "plain start" ""
run_case "help switch" "Usage: pulsovar" --help
run_case "unknown switch" "Unknown long option 'bogus'" --bogus

finish "the program ran as a user runs it"
