#!/usr/bin/env bash
# Runs the built program in a headless GNOME session (mutter as the Wayland compositor) as a
# user's desktop would. With XWayland there, the window must open as an X11 window that stays
# on top; a backend that the user chose (GDK_BACKEND=wayland) must be obeyed; and where the
# session has no X server at all, the program must still open its window, natively.
#
#   wayland-session-test.sh PATH/TO/pulsovar
set -u
program=$1
. "$(dirname "$0")/helpers.sh"
start_session_test wayland-session-test mutter Xwayland dbus-run-session xdotool xprop xwininfo

# Starts mutter headless with the given extra options, in a D-Bus session of its own; sets
# WAYLAND_DISPLAY, and DISPLAY and XAUTHORITY when it runs XWayland.
start_session() {
    [ -n "$compositor" ] && kill -- -"$compositor" 2>/dev/null && sleep 0.5
    export XDG_RUNTIME_DIR=$work/run-$1
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local log=$work/mutter-$1.log
    shift
    unset DISPLAY XAUTHORITY
    setsid dbus-run-session -- mutter --wayland --headless --virtual-monitor 1280x800 \
        --wayland-display=pulsovar-test "$@" >"$log" 2>&1 &
    compositor=$!
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/pulsovar-test" ] && { [ $# -gt 0 ] || grep -q 'Using public X11 display' "$log"; } && break
        sleep 0.1
    done
    export WAYLAND_DISPLAY=pulsovar-test
    [ -S "$XDG_RUNTIME_DIR/pulsovar-test" ] || { echo "mutter did not start:"; tail -5 "$log"; return 1; }
    if [ $# -eq 0 ]; then
        local number
        number=$(sed -n 's/.*Using public X11 display :\([0-9]*\).*/\1/p' "$log" | head -1)
        export DISPLAY=":$number"
        XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
        export XAUTHORITY
    fi
}

# Starts the program with the Wayland protocol traced to $work/$1.err; sets pid.
start_program() {
    WAYLAND_DEBUG=1 "$program" 2>"$work/$1.err" &
    pid=$!
}

# Whether the program opened its window as a native Wayland window: the trace shows the title
# given to a Wayland toplevel.
opened_natively() {
    for _ in $(seq 100); do
        grep -qF "set_title(\"$TITLE\")" "$work/$1.err" && return 0
        sleep 0.1
    done
    return 1
}

# Toolkit warnings, leaving out the protocol trace.
expect_quiet_stderr() {
    if grep -v '^\[' "$work/$1.err" | grep -E "Gtk-WARNING|Gtk-CRITICAL|GLib-.*CRITICAL|Gdk-"; then
        fail "warnings on stderr"
    fi
}

case_name="GNOME session with XWayland"
if start_session xwayland; then
    start_program x11
    window=""
    for _ in $(seq 100); do
        window=$(find_windows --all --onlyvisible --pid $pid --name "^$(literally "$TITLE")\$" | head -1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "no X11 window: the program did not take XWayland"
    else
        sleep 0.5
        xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
            fail "the window is not kept above the others: $(xprop -id "$window" _NET_WM_STATE)"
        # Placed by the program in the middle of the 1280 x 800 monitor.
        expect_centred "$window"
    fi
    grep -q 'set_title' "$work/x11.err" && fail "a native Wayland window was opened as well"
    stop_program
    expect_quiet_stderr x11
    [ $failures -eq 0 ] && echo "ok [$case_name]"

    case_name="GDK_BACKEND=wayland chosen by the user"
    before=$failures
    GDK_BACKEND=wayland start_program chosen
    opened_natively chosen || fail "no native Wayland window"
    find_windows --all --pid $pid >/dev/null && fail "an X11 window was opened"
    stop_program
    expect_quiet_stderr chosen
    [ $failures -eq $before ] && echo "ok [$case_name]"
else
    fail "the session could not start"
fi

case_name="GNOME session without X11"
before=$failures
if start_session wayland-only --no-x11; then
    start_program native
    opened_natively native || fail "the program did not open its window"
    kill -0 $pid 2>/dev/null || fail "the program ended"
    stop_program
    expect_quiet_stderr native
    [ $failures -eq $before ] && echo "ok [$case_name]"
else
    fail "the session could not start"
fi

finish "the backend follows the session"
