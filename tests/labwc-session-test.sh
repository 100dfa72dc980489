#!/usr/bin/env bash
# Runs the built program under labwc, the Raspberry Pi's desktop, headless (wlroots' headless
# backend, software rendering) with XWayland, as its user meets it. With the window rule that
# the package carries as an example, put in place by the commands that the help gives, the
# window opens centred, stays above a window opened after it with the focus, takes 13 Space taps
# steadily, and its close request (Alt+F4, labwc's Close) brings up the About box over the
# still-shown window, whose own close ends the program with exit code 0 and nothing on stderr;
# its native Wayland window stays on top too. Without the rule, labwc lets the later window
# cover it, as the README and the help say: should a labwc one day keep it on top by itself,
# this test says so, for them to change.
# What is on top is read from the screen's pixels: labwc's X stacking properties do not show it.
#
#   labwc-session-test.sh PATH/TO/pulsovar PATH/TO/x_taps PATH/TO/labwc-rc.xml SOURCE_DIR
set -u
program=$1
taps=$2
rule_file=$3
source_dir=$4
command -v labwc >/dev/null ||
    { echo "labwc-session-test: SKIPPED, labwc is not installed (Debian 12 has none)"; exit 77; }
. "$(dirname "$0")/helpers.sh"
start_session_test labwc-session-test Xwayland grim wtype xdotool xprop xwininfo xmessage python3

case_name="the README and the help give the rule proven here"
# (Each rule of the file, not of its comments, whole: with its actions, or a self-closing one,
# as newer labwc takes.)
rules=$(grep -E '^[[:space:]]*<windowRule identifier=([^>]*/>|.*</windowRule>)' "$rule_file" |
    sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
[ -n "$rules" ] || fail "no window rule in ${rule_file##*/}"
while IFS= read -r rule; do
    [ -n "$rule" ] || continue
    grep -qF -- "$rule" "$source_dir/README.md" || fail "the README does not give the rule: $rule"
    grep -qF -- "$rule" "$source_dir/resources/help/labwc-on-top.sh" ||
        fail "the help's commands do not give the rule: $rule"
done <<<"$rules"
[ $failures -eq 0 ] && echo "ok [$case_name]"

# Starts labwc headless in a session of its own named $1, with the rc.xml $2 if given (else
# labwc's defaults); sets WAYLAND_DISPLAY and DISPLAY (XWayland) as labwc gives them.
start_labwc() {
    [ -n "$compositor" ] && kill -- -"$compositor" 2>/dev/null && sleep 0.5
    export XDG_RUNTIME_DIR=$work/run-$1
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local config=$work/config-$1
    mkdir "$config"
    [ -n "${2:-}" ] && cp "$2" "$config/rc.xml"
    unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
    local displays=$XDG_RUNTIME_DIR/displays
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 setsid labwc -C "$config" \
        -s "sh -c 'echo \$WAYLAND_DISPLAY \$DISPLAY >$displays.new && mv $displays.new $displays'" \
        >"$work/labwc-$1.log" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do
        [ -s "$displays" ] && break
        sleep 0.1
    done
    [ -s "$displays" ] || { echo "labwc did not start:"; tail -5 "$work/labwc-$1.log"; return 1; }
    read -r WAYLAND_DISPLAY DISPLAY <"$displays"
    export WAYLAND_DISPLAY DISPLAY
}

# Opens a magenta window over the whole screen, after the program's, and waits until labwc has
# given it the focus; sets cover.
open_cover() {
    local size
    size=$(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }')
    xmessage -geometry "$size+0+0" -bg '#ff00ff' "a window opened later" 2>/dev/null &
    # (xmessage does not give its process id to its window: it is found by its class.)
    cover=""
    for _ in $(seq 100); do
        cover=$(find_windows --onlyvisible --class '^Xmessage$' | head -1)
        [ -n "$cover" ] && break
        sleep 0.1
    done
    [ -n "$cover" ] || { fail "the covering window did not open"; return 1; }
    activate_window "$cover" || fail "the covering window did not take the focus"
}

# Prints how much of the screen's rectangle X Y WIDTH HEIGHT the magenta window covers, in %.
covered_share() {
    grim -g "$1,$2 $3x$4" -t ppm - | python3 -c '
import re, sys
data = sys.stdin.buffer.read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
width, height = int(header[1]), int(header[2])
pixels = data[header.end():]
magenta = sum(1 for i in range(0, width * height * 3, 3)
              if pixels[i] > 200 and pixels[i + 1] < 60 and pixels[i + 2] > 200)
print(magenta * 100 // (width * height))'
}

# The share of window $1's own area that the magenta window covers, in %.
window_covered_share() {
    local info
    info=$(xwininfo -id "$1")
    covered_share $(awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }' <<<"$info")
}

# Ends the case begun at $before failures, whose program wrote its stderr to $work/$1.err:
# nothing may be there but a protocol trace.
end_case() {
    if grep -v '^\[' "$work/$1.err" | grep .; then
        fail "the program printed on stderr"
    fi
    [ $failures -eq $before ] && echo "ok [$case_name]"
}

press_alt_f4() {
    wtype -M alt -k F4 -m alt
}

case_name="labwc with the example rule, XWayland"
before=$failures
# The user's rc.xml as the help's commands make it where the system has none: the package's
# example.
labwc_commands "$work/home" "$work/no-system-rc.xml" >/dev/null 2>&1 ||
    fail "the help's labwc commands failed"
if start_labwc rule "$work/home/.config/labwc/rc.xml"; then
    LANG=C.UTF-8 "$program" 2>"$work/rule.err" &
    pid=$!
    if main=$(wait_for_window $pid "^$(literally "$TITLE")$" 30); then
        sleep 0.5
        expect_centred "$main"
        if open_cover; then
            sleep 0.5
            share=$(window_covered_share "$main")
            [ "$share" -le 5 ] || fail "a window opened after it with the focus covers $share % of it"
        fi
        activate_window "$main" || fail "the window never took the focus"
        sleep 0.5
        tap_steady_beats "$main" "$taps"
        # Closing it as a labwc user does: labwc's Close sends the window's delete request.
        activate_window "$main" && press_alt_f4
        if about=$(wait_for_window $pid "^($(literally "$ABOUT_TITLE")|$(literally "$ABOUT_TITLE_WITHOUT_CATALOGUE"))$" 30); then
            sleep 0.5
            xwininfo -id "$main" | grep -q IsViewable ||
                fail "the window left the screen before the About box was dismissed"
            share=$(window_covered_share "$about")
            [ "$share" -le 5 ] || fail "the About box is $share % covered"
            activate_window "$about" && press_alt_f4
            for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
        else
            fail "closing the window showed no About box"
        fi
    else
        fail "the window did not open within 30 s"
    fi
    expect_clean_exit $pid
    end_case rule

    case_name="labwc with the example rule, the native Wayland window"
    before=$failures
    GDK_BACKEND=wayland WAYLAND_DEBUG=1 "$program" 2>"$work/native.err" &
    pid=$!
    for _ in $(seq 100); do
        grep -qF "set_title(\"$TITLE\")" "$work/native.err" && break
        sleep 0.1
    done
    sleep 1
    if open_cover; then
        sleep 0.5
        # The window is placed in the middle of the screen by labwc.
        read -r width height < <(xwininfo -root | awk '/Width:/ { w = $NF } /Height:/ { h = $NF }
            END { print w, h }')
        share=$(covered_share $((width / 2 - 40)) $((height / 2 - 20)) 80 40)
        [ "$share" -le 5 ] || fail "a window opened after it with the focus covers $share % of its middle"
    fi
    stop_program
    end_case native
else
    fail "labwc did not start"
fi

case_name="labwc as it comes, without the rule"
before=$failures
if start_labwc default; then
    LANG=C.UTF-8 "$program" 2>"$work/default.err" &
    pid=$!
    if main=$(wait_for_window $pid "^$(literally "$TITLE")$" 30); then
        sleep 0.5
        if open_cover; then
            sleep 0.5
            share=$(window_covered_share "$main")
            if [ "$share" -le 5 ]; then
                fail "labwc now keeps the window above a later one without the rule, which the README and the manual page say it does not: say so there"
            elif [ "$share" -lt 95 ]; then
                fail "a window opened after it covers $share % of it, neither all nor nothing"
            else
                echo "covered by a window opened after it, as the README says"
            fi
        fi
    else
        fail "the window did not open within 30 s"
    fi
    stop_program
    end_case default
else
    fail "labwc did not start"
fi

finish "the window under labwc is as the README says"
