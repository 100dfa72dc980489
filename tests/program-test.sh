#!/usr/bin/env bash
# Runs the built program as a user would, under the window manager of the current display:
# the window opens (whatever the command line), the process runs at a raised priority (checked
# where the test may raise one, as root; otherwise counted as a skip), closing
# the window brings up the About box over it, and dismissing that box by its own close box
# ends the program with exit code 0. Nothing may be printed as a GTK warning or a failed check.
# Whatever the user's language, the library's captions (dropped files' messages, the About box,
# the command line's usage) are French, from the library's catalogue, and the title keeps its
# decimal point; without the catalogue they stay English and the program starts all the same.
#
#   program-test.sh PATH/TO/pulsovar PATH/TO/x_taps PATH/TO/x_drop
set -u
program=$1
taps=$2
drop=$3
if [ -z "${DISPLAY:-}" ]; then
    echo "program-test: SKIPPED, no X display (DISPLAY is not set): run it under tests/with-display"
    exit 77
fi
for tool in xdotool wmctrl xwininfo python3; do
    command -v $tool >/dev/null || { echo "program-test: $tool is missing"; exit 1; }
done
catalogue=/usr/share/locale/fr/LC_MESSAGES/wxstd-3.2.mo
[ -f "$catalogue" ] || { echo "program-test: $catalogue is missing (wx3.2-i18n)"; exit 1; }

. "$(dirname "$0")/helpers.sh"

# Whether a process of this test may raise its priority, as the program asks to: root's may,
# but not the root of a user namespace (a throwaway system's, say), nor another user's.
# (nice goes on with its command where it may not: the command tells what it got.)
may_raise_priority=0
[ "$(nice -n -1 nice 2>/dev/null)" = -1 ] && may_raise_priority=1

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

info_title=$(french "$catalogue" "%s Information" Pulsovar) || fail "no French for the information caption"
error_title=$(french "$catalogue" "%s Error" Pulsovar) || fail "no French for the error caption"
usage=$(french "$catalogue" "Usage: %s" pulsovar) || fail "no French for the usage"
unknown=$(french "$catalogue" "Unknown long option '%s'" bogus) || fail "no French for an unknown option"

music=$(mktemp -d)
touch "$music/song.mp3" "$music/one.wav"
trap 'rm -rf "$music"' EXIT

# Drops the files $3... on window $2 of process $1 and expects a message box titled $title,
# which it then closes.
expect_drop_message() {
    local pid=$1 window=$2 title=$3
    shift 3
    local info x y
    info=$(xwininfo -id "$window")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    "$drop" "$window" $((x + 40)) $((y + 30)) "$@" || { fail "the drop was refused"; return; }
    local box
    if ! box=$(wait_for_window $pid "^$title\$"); then
        fail "no message box '$title' after dropping $*: $(xdotool search --all --onlyvisible --pid $pid --name . getwindowname %@ 2>/dev/null | paste -sd'|')"
        return
    fi
    wmctrl -i -c "$box"
    for _ in $(seq 50); do
        find_windows --all --onlyvisible --pid $pid --name "^$title\$" >/dev/null || return 0
        sleep 0.1
    done
    fail "the message box '$title' stayed open"
}

# Starts the program as "${launch[@]}" with the arguments $3..., and checks it as a user meets
# it: the window, the priority, the About box titled $about_expected on closing, the end. With
# drops=1 it also drops files on it, with tap_steadily=1 it first taps steadily with Space.
# stderr must hold $2, or nothing when $2 is empty.
run_case() {
    case_name=$1
    local expected_stderr=$2
    local failures_before=$failures
    shift 2
    local errors
    errors=$(mktemp)
    "${launch[@]}" "$program" "$@" 2>"$errors" &
    local pid=$!

    local main
    if ! main=$(wait_for_window $pid "^$(literally "$TITLE")\$"); then
        fail "the main window did not open"
        kill $pid 2>/dev/null
        cat "$errors"
        return
    fi

    local nice
    nice=$(ps -o ni= -p $pid | tr -d ' ')
    if [ "$may_raise_priority" = 1 ]; then
        [ "$nice" -lt 0 ] || fail "the priority was not raised (nice $nice)"
    elif [ -z "${priority_skipped:-}" ]; then
        # (Said once: only root, in the machine's own user namespace, may raise a priority.)
        "$(dirname "$0")/skips" check "raised priority" "only root may raise a priority, and only outside a user namespace" ||
            fail "the case 'raised priority' skipped in CI"
        priority_skipped=1
    fi

    if [ "${tap_steadily:-0}" = 1 ]; then
        # The title takes the steady tempo, written with a decimal point whatever the language.
        activate_window "$main" || fail "the main window never took the focus"
        tap_steady_beats "$main" "$taps"
    fi

    if [ "${drops:-0}" = 1 ]; then
        expect_drop_message $pid "$main" "$info_title" "$music/one.wav" "$music/song.mp3"
        expect_drop_message $pid "$main" "$error_title" "$music/one.wav"
    fi
    wmctrl -i -c "$main"  # the title bar's close box
    local about_box
    if ! about_box=$(wait_for_window $pid "^$(literally "$about_expected")\$"); then
        fail "closing the window showed no About box '$about_expected'"
        kill $pid 2>/dev/null
        return
    fi
    xwininfo -id "$main" 2>/dev/null | grep -q IsViewable ||
        fail "the main window left the screen before the About box was dismissed"
    sleep 0.5
    kill -0 $pid 2>/dev/null || fail "the program ended while the About box was open"

    wmctrl -i -c "$about_box"  # the About box's own close box
    if ! wait_for_exit $pid; then
        fail "the program did not end once the About box was dismissed"
        kill $pid 2>/dev/null
        return
    fi
    [ "$exit_code" -eq 0 ] || fail "exit code $exit_code"

    if grep -E "Gtk-WARNING|Gtk-CRITICAL|GLib-.*CRITICAL|WARNING|assert" "$errors"; then
        fail "warnings on stderr"
    fi
    if [ -n "$expected_stderr" ]; then
        grep -qF -- "$expected_stderr" "$errors" || fail "stderr lacks '$expected_stderr': $(cat "$errors")"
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

# Whatever the user's language, the library speaks French; the numbers keep their point.
for locale in C.UTF-8 en_US.UTF-8 fr_FR.UTF-8; do
    launch=(env -u LC_ALL -u LANGUAGE -u LC_MESSAGES LANG=$locale)
    about_expected=$ABOUT_TITLE drops=1 tap_steadily=$([ $locale = fr_FR.UTF-8 ] && echo 1 || echo 0) \
        run_case "start in $locale" ""
done
launch=(env LANG=C.UTF-8)
about_expected=$ABOUT_TITLE run_case "help switch" "$usage" --help
about_expected=$ABOUT_TITLE run_case "unknown switch" "$unknown" --bogus

# Without the library's French catalogue (hidden in a mount namespace of the program's own),
# the library's texts are English and nothing is said about it.
# The case is skipped where that cannot be done, saying why, and counted as a skip
# (tests/skips: in CI only where tests/expected-skips lets it).
# Root makes the mount namespace as it is; another user in a user namespace of its own, as the
# root of it, and the program then runs as the user again, in one more that maps it back.
hide=(sh -c 'mount -t tmpfs none "${0%/*}" && exec "$@"' "$catalogue")
if [ "$(id -u)" -ne 0 ]; then
    hide=(unshare --map-root-user --mount "${hide[@]}" unshare --map-user="$(id -u)" --map-group="$(id -g)")
else
    hide=(unshare --mount "${hide[@]}")
fi
if "${hide[@]}" true 2>/dev/null; then
    launch=("${hide[@]}")
    about_expected=$ABOUT_TITLE_WITHOUT_CATALOGUE run_case "French catalogue missing" ""
else
    "$(dirname "$0")/skips" check "French catalogue missing" "no mount namespace can be made here to hide the catalogue in" ||
        fail "the case 'French catalogue missing' skipped in CI"
fi

finish "the program ran as a user runs it"
