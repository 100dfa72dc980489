#!/usr/bin/env bash
# Runs a pulsovar as a user would, through the keyboard alone, with nothing clicked and nothing
# asked of the window manager but what its keys do: the window takes the focus as it opens;
# steady Space taps give their tempo in the title (tests/helpers.sh); Tab to RàZ and Space ask
# the reset question, which takes the focus, and Alt+O, its Oui, starts afresh; Alt+F4 (the window
# manager's key for Close) brings up the About box, which takes the focus, and Return dismisses
# it and ends the program with exit code 0, with nothing on stderr. It runs the installed package
# in its Debian test, and the arm64 program under emulation.
#
#   tap-reset-close-test.sh PROGRAM PATH/TO/x_taps        under tests/with-display
set -u
program=$1
taps=$2
[ -n "${DISPLAY:-}" ] || { echo "tap-reset-close-test: SKIPPED, no X display (DISPLAY is not set): run it under tests/with-display"; exit 77; }
for tool in xdotool xwininfo; do
    command -v $tool >/dev/null || { echo "tap-reset-close-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
LANG=C.UTF-8 "$program" 2>"$errors" &
pid=$!
main=$(wait_for_window $pid "^$(literally "$TITLE")$" 60) || {
    cat "$errors"
    kill $pid 2>/dev/null
    echo "FAIL: the main window did not open: the program ended, or 60 s went by"
    exit 1
}
# The keys go to the focused window: the program's, once it has opened.
if ! wait_for_focus "$main" 20; then
    kill $pid
    echo "FAIL: the main window did not take the focus as it opened: the keys would go elsewhere"
    exit 1
fi
sleep 1
tap_steady_beats "$main" "$taps"

# From Boum !, which has the focus, to RàZ in the keyboard order; the question's Oui resets
# everything.
xdotool key $(focus_keys TAP_LABEL RESET_LABEL) space
if question=$(wait_for_window $pid "^$(literally "$QUESTION_TITLE")$" 20); then
    if wait_for_focus "$question" 20; then
        xdotool key "$(xdotool_key "$QUESTION_YES_KEY")"
        for _ in $(seq 100); do
            [ "$(xdotool getwindowname "$main")" = "$TITLE" ] && break
            sleep 0.1
        done
        title=$(xdotool getwindowname "$main")
        [ "$title" = "$TITLE" ] || fail "after the reset's $QUESTION_YES, the title is '$title'"
    else
        fail "the reset question did not take the focus"
    fi
else
    fail "$RESET_LABEL asked no question"
fi

# Alt+F4 on the window brings up the About box (in the library's French, or in English without
# its catalogue) over it; Return dismisses that and ends the program. Under emulation a key may
# come before the box is ready for it: Return is pressed again while the box stays.
wait_for_focus "$main" 20 || fail "the focus did not come back to the window"
xdotool key alt+F4
if about=$(wait_for_window $pid "^($(literally "$ABOUT_TITLE")|$(literally "$ABOUT_TITLE_WITHOUT_CATALOGUE"))$" 60); then
    if wait_for_focus "$about" 20; then
        presses=0
        for _ in $(seq 12); do
            if [ "$(xdotool getactivewindow 2>/dev/null)" = "$about" ]; then
                xdotool key Return
                presses=$((presses + 1))
            fi
            for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break 2; sleep 0.1; done
            xwininfo -id "$about" 2>/dev/null | grep -q IsViewable || break # gone, the program not
        done
        [ $presses -le 1 ] || echo "(the About box took $presses presses of Return)"
    else
        fail "the About box did not take the focus"
    fi
    expect_clean_exit $pid
else
    kill $pid
    fail "Alt+F4 showed no About box"
fi
if [ -s "$errors" ]; then
    fail "the program printed on stderr:"
    cat "$errors"
fi
finish "tapped, reset and closed"
