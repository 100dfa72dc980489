#!/usr/bin/env bash
# Runs the built program with the Orca screen reader, as a blind musician meets it, and checks
# what Orca says: the window's title as it opens, the steady tempo in the title after steady
# taps, the check box by its name and role when Shift+Tab gives it the focus (in what Orca says
# from that key on), the About box by its title when Alt+F4 brings it up, and never a readout's
# text as the name of a window or a control; and that Return then dismisses the About box and
# the program ends, with exit code 0. No sound device is needed: Orca writes every utterance to
# its debug log. It runs in an X server, a D-Bus session and an accessibility bus of its own.
#
#   screen-reader-test.sh PATH/TO/pulsovar PATH/TO/x_taps
set -u
program=$1
taps=$2
for tool in orca dbus-run-session xdotool python3; do
    command -v $tool >/dev/null || { echo "screen-reader-test: $tool is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# From here on, inside the D-Bus session, under the private display: Orca, then the program.
cat >"$work/session" <<'EOF'
set -u
work=$1 program=$2 taps=$3
. "$4"
log=$work/orca.log
# Orca's utterances so far, one a line.
utterances() {
    sed -nE "s/^.* - SPEECH OUTPUT: (['\"])(.*)\1 ?\{.*$/\2/p; s/^.* - SPEECH OUTPUT: (['\"])(.*)\1 *$/\2/p" "$log" 2>/dev/null
}
# Waits up to $2 seconds for an utterance that matches the extended regex $1, among those after
# the first $3 (none by default).
wait_to_hear() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        utterances | tail -n +$((${3:-0} + 1)) | grep -Eq -- "$1" && return 0
        sleep 0.1
    done
    echo "not heard in time: $1" >>"$work/steps"
    return 1
}

# Orca writes its debug log through a buffer of a few kilobytes, so that what it says would
# show there only much later: it is run with that one file written line by line instead. And
# Orca will not start while another Orca of the same user runs anywhere on the machine (it asks
# pgrep): here it asks only about its own session, which the test gives it, so that a user's
# own Orca, or another test's where no PID namespace hides it, does not stop it.
# Orca's own interpreter, named on its first line.
python=$(sed -n '1s/^#! *//p' "$(command -v orca)")
$python - --debug-file "$log" >"$work/orca.out" 2>&1 <<'PY' &
import builtins, runpy, shutil, subprocess, sys
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_popen = subprocess.Popen
class PopenInThisSession(plain_popen):
    def __init__(self, command, *args, **kwargs):
        if isinstance(command, str) and command.startswith("pgrep -u ") and command.endswith(" -x orca"):
            command = command[: -len(" -x orca")] + " -s 0 -x orca"
        super().__init__(command, *args, **kwargs)
subprocess.Popen = PopenInThisSession
plain_open = builtins.open
def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        kwargs["buffering"] = 1
        return plain_open(file, mode, **kwargs)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_line_buffered
sys.argv[0] = shutil.which("orca")
runpy.run_path(sys.argv[0], run_name="__main__")
PY
orca=$!
# Orca is ready once it has said its first words ("Screen reader on").
wait_to_hear . 30 || exit 1
xdotool mousemove 0 0
setsid "$program" >/dev/null 2>"$work/program.err" &
app=$!
wait_to_hear "^$(literally "$TITLE")( |\.|$)" 20
# The steady taps on Space.
"$taps" space 0 0 "${STEADY_GAPS[@]}" >>"$work/steps" 2>&1
wait_to_hear "^$(literally "$STEADY_TITLE_START")[0-9]+\.[0-9]" 5
# From the tap button to the check box; what Orca says from then on is kept apart.
before_focus=$(utterances | wc -l)
xdotool key $(focus_keys TAP_LABEL MOVING_AVERAGE_NAME)
wait_to_hear "check box" 5 "$before_focus"
sleep 0.5
utterances | tail -n +$((before_focus + 1)) >"$work/heard-at-focus"
# Closing the window brings up the About box; Return dismisses it and the program ends.
xdotool key alt+F4
wait_to_hear "^$(literally "$ABOUT_TITLE")" 10
sleep 0.5
xdotool key Return
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then
    echo "running" >"$work/program-end"
    kill -- -$app
else
    wait $app
    echo "exit code $?" >"$work/program-end"
fi
sleep 0.5
utterances >"$work/heard"
# All it said is in the log by now; Orca takes long to stop once its applications are gone.
# Waited for, so that it leaves no process behind: Orca refuses to start beside another, and
# counts one that has ended but was never waited for.
kill -9 $orca 2>/dev/null
wait $orca 2>/dev/null
EOF

# A home of its own, so that no settings of the user's change what Orca says; English, so that
# its words for roles ("check box") are known.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# In a session of its own (setsid), whose Orca it is. Two of these tests never run Orca at once
# on one machine, whatever the namespaces (a chroot, many containers, can make none): the lock
# goes with the process that holds it, however it ends.
if ! flock -w 240 "/tmp/pulsovar-orca-$(id -u).lock" setsid -w timeout 120 "$(dirname "$0")/with-display" \
    dbus-run-session -- bash "$work/session" "$work" "$program" "$taps" "$(dirname "$0")/helpers.sh" \
    >"$work/session.out" 2>&1; then
    [ -s "$work/heard" ] || echo "screen-reader-test: the session ended early, or Orca's turn never came"
fi
[ -s "$work/heard" ] || {
    echo "FAIL: Orca said nothing that could be read"
    tail -20 "$work/session.out" "$work/orca.out" "$work/steps" 2>/dev/null
    exit 1
}
echo "Orca said:"
sed 's/^/    /' "$work/heard"
[ -s "$work/steps" ] && sed 's/^/  /' "$work/steps"

heard() { grep -Eq -- "$1" "${2:-$work/heard}"; }
heard "^$(literally "$TITLE")( |\.|$)" || fail "the window's title, '$TITLE', was not said as it opened"
name=$(literally "$MOVING_AVERAGE_NAME")
heard "$name.*check box|check box.*$name" "$work/heard-at-focus" ||
    fail "the check box was not named '$MOVING_AVERAGE_NAME' when it got the focus"
heard "^$(literally "$STEADY_TITLE_START")[0-9]+\.[0-9]$" || fail "the steady tempo in the title was not said"
heard "^$(literally "$ABOUT_TITLE")" || fail "the About box was not said by its title, '$ABOUT_TITLE'"
case $(cat "$work/program-end" 2>/dev/null) in
"exit code 0") ;;
running) fail "the program did not end once Return dismissed the About box" ;;
"exit code "*) fail "the program ended with $(cat "$work/program-end")" ;;
*) fail "the session did not get as far as the About box" ;;
esac
# A readout's text ("0.4 bpm") said as the name of a window or a control, as in "0.4 bpm frame."
readout_named=$(grep -E "[0-9]\.[0-9] bpm[ .,]*(frame|dialog|alert|window|push button|check box)" "$work/heard")
[ -z "$readout_named" ] || fail "a readout named a window or a control: $readout_named"
if grep -E "Gtk-(WARNING|CRITICAL)" "$work/program.err"; then
    fail "the program printed GTK warnings"
fi
finish "Orca says the title, the steady tempo, the check box and the About box; the program ends"
