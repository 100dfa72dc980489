# The shell drivers of the program's windows, for the checks that run it on a display: they find
# its windows by the texts that tests/drivers/window-texts holds, give them the focus, tap them
# and read them back. Sourced by the checks, after tests/runner/cases.sh (whose fail they call).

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

# Prints the ids of the windows that `xdotool search` finds with the arguments given; fails if it
# finds none. xdotool walks the display's tree of windows, and dies of an X error ("BadWindow")
# when one of them goes away meanwhile (a menu, a tooltip, a frame of the window manager): it is
# asked again then, rather than taken to have found nothing.
find_windows() {
    local found
    for _ in 1 2 3 4 5; do
        found=$(xdotool search "$@" 2>&1)
        grep -q '^X Error' <<<"$found" || break
    done
    grep -x '[0-9][0-9]*' <<<"$found"
}

# Prints the id of the first visible window of process $1 whose name matches the regular
# expression $2, waiting up to $3 seconds (10 by default); fails if none comes, at once if the
# process has ended.
wait_for_window() {
    local id
    for _ in $(seq $((${3:-10} * 10))); do
        id=$(find_windows --all --onlyvisible --pid "$1" --name "$2" | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$1" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Gives the focus to window $1 as a user's click would, and waits until it has it (up to 20 s);
# fails if it never does.
activate_window() {
    for _ in $(seq 100); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        xdotool windowactivate "$1" 2>/dev/null
        sleep 0.2
    done
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# The steady taps of every check that taps through a display, the gaps before each press in
# milliseconds: four of count-in, slower than the beat, the reference, then beats every second
# (60 bpm) with a drummer's spread of a few milliseconds either way (perfectly even taps have no
# spread, and the program calls a tempo steady only when its spread is above zero). The checks
# share the machine with others, so a press may reach the program tens of milliseconds late: at
# 60 bpm, one late by 30 ms moves the last sample by under 2 bpm and the tempo, a mean of nine,
# by a fifth of one, and the spread stays far within the program's steady bound. A program that
# counted one press as two taps would take two count-in gaps as beats, and read no steady tempo;
# one that timed the releases would see the holds (40 to 450 ms, tests/XTaps.cpp) in every gap,
# a spread of some 10 bpm.
STEADY_GAPS=(1500 1500 1500 1500 1000 996 1004 998 1002 1000 997 1003 1000)
STEADY_TEMPO=60
# How far from what was played any tempo that a check reads may be, in bpm: a tempo 5 % off is
# three times as far.
TEMPO_SLACK=1.0
# The spread up to which the program calls a tempo steady, as the tempo engine has it.
STEADY_BOUND=$(sed -n 's/.*kSteadyBound = \([0-9.]*\);.*/\1/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../engine/TapRecorder.h")

# Whether the tempo $1 is $2 bpm, give or take the slack.
tempo_near() {
    awk -v t="$1" -v expected="$2" -v slack=$TEMPO_SLACK 'BEGIN { exit !((t - expected) ^ 2 <= slack ^ 2) }'
}

# Taps the steady gaps on Space with the tap helper $2 into the focused main window $1 (by its
# middle), and checks that its title then shows the steady tempo, give or take the slack.
tap_steady_beats() {
    local main=$1 taps=$2 centre title tempo
    centre=$(xwininfo -id "$main" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x + int(w / 2), y + int(h / 2) }')
    # (A press that went out late is reported, here on stdout: it is no fault of the program.)
    "$taps" space $centre "${STEADY_GAPS[@]}" 2>&1
    sleep 1
    title=$(xdotool getwindowname "$main")
    echo "title after ${#STEADY_GAPS[@]} taps at $STEADY_TEMPO bpm: $title"
    tempo=$(sed -n -E "s/^$(literally "$STEADY_TITLE_START")([0-9.]*)\$/\1/p" <<<"$title")
    if [ -z "$tempo" ]; then
        fail "no steady tempo in the title after taps at $STEADY_TEMPO bpm: '$title'"
    elif ! tempo_near "$tempo" $STEADY_TEMPO; then
        fail "the title says $tempo bpm for taps at $STEADY_TEMPO bpm"
    else
        echo "taps at $STEADY_TEMPO bpm read as $tempo bpm"
    fi
}

# Fails unless window $1 is in the middle of the screen, give or take the title bar's height,
# which the toolkit cannot know before the window is shown. The window is taken with the frame
# that the window manager draws around it, where it says how wide that is (xdotool's geometry
# adds the window's offset inside a frame whose borders may be invisible, and so moves with the
# window manager's style).
expect_centred() {
    local left right top bottom info x y width height screen_width screen_height centre_x centre_y
    read -r left right top bottom < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    info=$(xwininfo -id "$1")
    x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    width=$(sed -n 's/.*Width: *//p' <<<"$info")
    height=$(sed -n 's/.*Height: *//p' <<<"$info")
    info=$(xwininfo -root)
    screen_width=$(sed -n 's/.*Width: *//p' <<<"$info")
    screen_height=$(sed -n 's/.*Height: *//p' <<<"$info")
    centre_x=$((x - ${left:-0} + (width + ${left:-0} + ${right:-0}) / 2 - screen_width / 2))
    centre_y=$((y - ${top:-0} + (height + ${top:-0} + ${bottom:-0}) / 2 - screen_height / 2))
    [ $centre_x -ge -10 ] && [ $centre_x -le 10 ] && [ $centre_y -ge -80 ] && [ $centre_y -le 80 ] ||
        fail "not centred: the window's centre is $centre_x, $centre_y from the screen's"
}

# Waits up to 10 s for process $1 to end; fails if it does not.
wait_for_end() {
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Fails unless window $1 is above window $2 in the window manager's stacking order (its list of
# windows, bottom to top) and lies over $2's middle.
expect_over() {
    local stacking above below
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*# //; s/, /\n/g')
    above=$(grep -n -x "$(printf '0x%x' "$1")" <<<"$stacking" | cut -d: -f1)
    below=$(grep -n -x "$(printf '0x%x' "$2")" <<<"$stacking" | cut -d: -f1)
    if [ -z "$above" ] || [ -z "$below" ]; then
        fail "the window manager does not list both windows: $stacking"
    elif [ "$above" -le "$below" ]; then
        fail "window $1 is below window $2 in the window manager's stacking order"
    fi
    local middle box mx my left top right bottom
    middle=$(xwininfo -id "$2" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x + int(w / 2), y + int(h / 2) }')
    box=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, x + w, y + h }')
    read -r mx my <<<"$middle"
    read -r left top right bottom <<<"$box"
    [ "$mx" -ge "$left" ] && [ "$mx" -lt "$right" ] && [ "$my" -ge "$top" ] && [ "$my" -lt "$bottom" ] ||
        fail "window $1 ($left,$top to $right,$bottom) does not lie over the middle of window $2 ($mx,$my)"
}

# Closes the main window $2 of process $1 by its title bar's close box, as a user does, and fails
# unless that brings up the About box titled $3 over it, the window staying on the screen, and
# unless the box's own close box then ends the program with exit code 0.
close_through_about_box() {
    local pid=$1 main=$2 about_title=$3 about_box code
    wmctrl -i -c "$main"
    if ! about_box=$(wait_for_window "$pid" "^$(literally "$about_title")\$"); then
        fail "closing the window showed no About box '$about_title'"
        kill "$pid" 2>/dev/null
        return
    fi
    xwininfo -id "$main" 2>/dev/null | grep -q IsViewable ||
        fail "the main window left the screen before the About box was dismissed"
    sleep 0.5
    expect_over "$about_box" "$main"
    kill -0 "$pid" 2>/dev/null || fail "the program ended while the About box was open"
    wmctrl -i -c "$about_box"
    if ! wait_for_end "$pid"; then
        fail "the program did not end once the About box was dismissed"
        kill "$pid" 2>/dev/null
        return
    fi
    wait "$pid"
    code=$?
    [ "$code" -eq 0 ] || fail "exit code $code"
}

# Fails unless process $1 has ended, with exit code 0; ends it if it still runs.
expect_clean_exit() {
    if kill -0 "$1" 2>/dev/null; then
        kill "$1"
        fail "the program did not end"
    else
        wait "$1"
        local code=$?
        [ $code -eq 0 ] || fail "exit code $code"
    fi
}

# Ends the program of process $1.
stop_program() {
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
}

# The texts by which the checks find and drive the program's windows, from the one file that
# holds them (tests/drivers/window-texts): TITLE, TAP_LABEL, ABOUT_TITLE and the others.
. "$(dirname "${BASH_SOURCE[0]}")/window-texts"

# The text $1 written as an extended regular expression (grep -E, xdotool's --name) that
# matches it literally.
literally() {
    sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$1"
}

# The xdotool keys that take the focus from the control named $1 to the one named $2 (names of
# their texts in tests/drivers/window-texts, as KEYBOARD_ORDER gives them), the shorter way round: Tab
# as many times as it takes, or Shift+Tab.
focus_keys() {
    local order=($KEYBOARD_ORDER) i from="" to="" forwards
    for i in "${!order[@]}"; do
        [ "${order[i]}" = "$1" ] && from=$i
        [ "${order[i]}" = "$2" ] && to=$i
    done
    if [ -z "$from" ] || [ -z "$to" ]; then
        echo "focus_keys: $1 or $2 is not in the keyboard order '$KEYBOARD_ORDER'" >&2
        return 1
    fi
    forwards=$(((to - from + ${#order[@]}) % ${#order[@]}))
    if [ $((2 * forwards)) -le ${#order[@]} ]; then
        for _ in $(seq $forwards); do echo Tab; done
    else
        for _ in $(seq $((${#order[@]} - forwards))); do echo shift+Tab; done
    fi
}

# The xdotool key for a key of tests/drivers/window-texts ("Alt+O": alt+o).
xdotool_key() {
    tr 'A-Z' 'a-z' <<<"$1"
}

# Waits up to $2 seconds for window $1 to have the keyboard's focus by itself, as the window
# manager gives it to a window that opens, or the program to a box it brings up; fails if it
# never does. Nothing is clicked or asked of the window manager here.
wait_for_focus() {
    for _ in $(seq $(($2 * 10))); do
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
