# Shared by the shell tests: failures are counted, reported, and decide the exit status.
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/project.sh"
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

# The language of the icon group MAINICON in a resource dump (windres -O rc), as it writes it
# ("LANGUAGE 12, 1" for French): the dump names a language only where it changes, so the icon
# group's is the last one before it.
icon_language() {
    awk '/^LANGUAGE/ { language = $0 } /^"MAINICON" 14/ { print language; exit }' "$1"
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

# Copies the source tree $1 into the new folder $2 as it would be committed: the tracked and the
# new files, without what git ignores (the build folders).
copy_source_tree() {
    mkdir -p "$2" &&
        git -C "$1" ls-files -z --cached --others --exclude-standard |
        (cd "$1" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh) |
            tar -C "$1" --null -T - -cf - | tar -C "$2" -xf -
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
    "$(dirname "${BASH_SOURCE[0]}")/../engine/TapRecorder.h")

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

# Ends the program whose process id is in $pid.
stop_program() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# For the tests that run a compositor of their own, named $1: checks that the tools $2... are
# there, and makes a temporary folder, $work, removed at exit together with the compositor's
# process group, whose leader the test keeps in $compositor.
start_session_test() {
    local name=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool is missing"; exit 1; }
    done
    work=$(mktemp -d)
    compositor=""
    trap '[ -n "$compositor" ] && kill -- -"$compositor" 2>/dev/null; rm -rf "$work"' EXIT
}

# Runs the labwc commands that the help gives (resources/help/labwc-on-top.sh), as a user pastes
# them, for the home folder $1, with $2 as the system's rc.xml (none if it does not exist) and
# the tree's example as the package's; a labwc of their own answers them, recording its calls in
# $1/labwc-calls.
labwc_commands() {
    local home=$1 system_rc=$2 tree
    tree=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    mkdir -p "$home/bin"
    printf '#!/bin/sh\necho "labwc $*" >>"%s/labwc-calls"\n' "$home" >"$home/bin/labwc"
    chmod +x "$home/bin/labwc"
    sed -e "s|/etc/xdg/labwc/rc.xml|$system_rc|" \
        -e "s|/usr/share/doc/pulsovar/examples/labwc-rc.xml|$tree/resources/labwc-rc.xml|" \
        "$tree/resources/help/labwc-on-top.sh" | HOME=$home PATH=$home/bin:$PATH bash
}

# The texts by which the checks find and drive the program's windows, from the one file that
# holds them (tests/window-texts): TITLE, TAP_LABEL, ABOUT_TITLE and the others.
. "$(dirname "${BASH_SOURCE[0]}")/window-texts"

# The text $1 written as an extended regular expression (grep -E, xdotool's --name) that
# matches it literally.
literally() {
    sed 's/[][\\.*^$()+?{}|]/\\&/g' <<<"$1"
}

# The xdotool keys that take the focus from the control named $1 to the one named $2 (names of
# their texts in tests/window-texts, as KEYBOARD_ORDER gives them), the shorter way round: Tab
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

# The xdotool key for a key of tests/window-texts ("Alt+O": alt+o).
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
