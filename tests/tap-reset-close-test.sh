#!/usr/bin/env bash
# Runs a pulsovar as a user would, through the keyboard alone: steady Space taps give their
# tempo in the title (tests/helpers.sh), the reset question's "Oui" starts afresh, closing the window
# brings up the About box, and dismissing it ends the program with exit code 0, with nothing on
# stderr. It runs the installed package in its Debian test, and the arm64 program under
# emulation.
#
#   tap-reset-close-test.sh PROGRAM PATH/TO/x_taps        under tests/with-display
set -u
program=$1
taps=$2
[ -n "${DISPLAY:-}" ] || { echo "tap-reset-close-test: SKIPPED, no X display (DISPLAY is not set): run it under tests/with-display"; exit 77; }
for tool in xdotool wmctrl xwininfo; do
    command -v $tool >/dev/null || { echo "tap-reset-close-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
LANG=C.UTF-8 "$program" 2>"$errors" &
pid=$!
main=$(wait_for_window $pid "^Pulsovar in the mix$" 60) || {
    cat "$errors"
    kill $pid 2>/dev/null
    echo "FAIL: the main window did not open: the program ended, or 60 s went by"
    exit 1
}
# The taps go to the focused window: it must be the program's.
activate_window "$main" || fail "the main window never took the focus"
sleep 1
tap_steady_beats "$main" "$taps"

# RàZ comes after "Boum !" in the keyboard order; the question's Oui resets everything.
xdotool key Tab space
if question=$(wait_for_window $pid "^Confirmation$" 20); then
    xdotool windowactivate --sync "$question" key alt+o 2>/dev/null
    for _ in $(seq 100); do
        [ "$(xdotool getwindowname "$main")" = "Pulsovar in the mix" ] && break
        sleep 0.1
    done
    title=$(xdotool getwindowname "$main")
    [ "$title" = "Pulsovar in the mix" ] || fail "after the reset's Oui, the title is '$title'"
else
    fail "RàZ asked no question"
fi

# Closing the window brings up the About box (in the library's French, or in English without its
# catalogue) over it; dismissing that ends the program. Under emulation a close box may be
# clicked before the box is ready for it: it is clicked again while the box stays.
wmctrl -i -c "$main"
if about=$(wait_for_window $pid "^(À propos de|About) Pulsovar in the mix$" 60); then
    for attempt in $(seq 12); do
        wmctrl -i -c "$about" 2>/dev/null
        for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break 2; sleep 0.1; done
    done
    expect_clean_exit $pid
    [ "$attempt" -eq 1 ] || echo "(the About box took $attempt clicks of its close box)"
else
    kill $pid
    fail "closing the window showed no About box"
fi
if [ -s "$errors" ]; then
    fail "the program printed on stderr:"
    cat "$errors"
fi
finish "tapped, reset and closed"
