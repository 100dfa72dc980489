#!/usr/bin/env bash
# The Windows program, its zip and its installer as a Windows user meets them, run under Wine on
# the current X display: what only the released files can show. One static, stripped program
# with its icon, its French version resource and a manifest that makes it sharp at any scaling;
# the window on top, fixed, with the focus on "Boum !", and whole at 96, 144 and 192 DPI; one
# run tapped steady by mouse and one by Space; the reset question as Windows draws it; the
# library's captions in French (the messages of dropped files, the About box on close); the
# names that screen readers say; a high priority class; the portable zip and the installed
# folder with the licence and the notices; and a silent install, a second install over it and
# an uninstall. What the windows show is read by a probe that runs under Wine beside them.
# (What the window does with each tap, answer, drop and close, to the millisecond on the
# tests' own clock, the program's own tests prove on wxMSW: tests/msw-tests.sh.)
#
#   windows-test.sh RELEASE_DIR PATH/TO/window_probe.exe PATH/TO/x_taps PATH/TO/x_drop
#
# It takes the installer and the zip that the release hands out; the program is the one in the
# zip.
set -u
release=$(cd "$1" && pwd)
probe_exe=$2
taps=$3
drop=$4
installer=$(ls "$release"/pulsovar-*-win64.exe 2>/dev/null | head -1)
zip=$(ls "$release"/pulsovar-*-win64.zip 2>/dev/null | head -1)
catalogue=/usr/share/locale/fr/LC_MESSAGES/wxstd-3.2.mo
if [ -z "${DISPLAY:-}" ]; then
    echo "windows-test: SKIPPED, no X display (DISPLAY is not set): run it under tests/with-display"
    exit 77
fi
for tool in wine wineboot wineserver xdotool wmctrl xprop x86_64-w64-mingw32-objdump python3; do
    command -v $tool >/dev/null || { echo "windows-test: $tool is missing"; exit 1; }
done
for file in "$probe_exe" "$installer" "$zip" "$catalogue"; do
    [ -f "$file" ] || { echo "windows-test: ${file:-the installer or the zip} is missing"; exit 1; }
done
. "$(dirname "$0")/helpers.sh"

# The Wine prefix lies in memory, in the check's scratch folder there (tests/run-check): Wine
# writes to it as it handles input, and on a disk that other work keeps busy, those writes
# would wait, and the taps with them.
work=$(mktemp -d -p "${PULSOVAR_CHECK_MEMORY:-${TMPDIR:-/tmp}}")
# The system's language does not matter: the library's captions come from the program's own
# French catalogue.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8
unset LC_ALL LANGUAGE
# Debian 13's Wine 10 aborts as it starts ("free(): invalid pointer") whenever TMPDIR is set,
# whatever it names; its files are under the prefix's folder here anyway.
unset TMPDIR
cleanup() {
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Whether the folder $1 holds, beside the program, the licence (the GPL's text) and the notices
# of what is linked into the program, as text that Notepad shows right: Windows line ends, and
# plain ASCII or UTF-8 with its byte order mark.
expect_licence_texts() {
    local text
    for text in LICENSE.txt NOTICES.txt; do
        [ -f "$1/$text" ] || { fail "no $text beside the program"; continue; }
        python3 - "$1/$text" <<'PY' || fail "$text is not text that Notepad shows right"
import sys
data = open(sys.argv[1], "rb").read()
body = data[3:] if data.startswith(b"\xef\xbb\xbf") else data
body.decode("utf-8" if body is not data else "ascii")
sys.exit(not data.endswith(b"\r\n") or data.count(b"\n") != data.count(b"\r\n"))
PY
    done
    sed 's/$/\r/' "$(dirname "$0")/../LICENSE" | cmp -s - "$1/LICENSE.txt" ||
        fail "LICENSE.txt is not the program's licence"
    for linked in "wxWindows Library Licence" "GCC Runtime Library Exception" "MinGW-w64 runtime" \
        "winpthreads"; do
        grep -qiF "$linked" "$1/NOTICES.txt" 2>/dev/null || fail "NOTICES.txt does not name $linked"
    done
}

# Whether the folder $1 holds the help file, telling how to use the program in both languages.
expect_help_file() {
    [ -f "$1/aide-help.html" ] || { fail "no aide-help.html beside the program"; return; }
    local told
    told=$("$(dirname "$0")/usage_text.py" "$1/aide-help.html") || fail "$(head -3 <<<"$told")"
}

# --- The portable zip: the program with its licence, notices and help, at its top or in one
# folder.
case_name="portable zip"
before=$failures
entries=$(python3 -c 'import sys, zipfile; print("\n".join(i.filename for i in zipfile.ZipFile(sys.argv[1]).infolist() if not i.is_dir()))' "$zip")
[ "$(sed 's|^[^/]*/||' <<<"$entries" | LC_ALL=C sort | paste -sd' ')" = "LICENSE.txt NOTICES.txt aide-help.html pulsovar.exe" ] &&
    [ "$(sed -n 's|/.*||p' <<<"$entries" | sort -u | wc -l)" -le 1 ] ||
    fail "the zip holds: $(paste -sd' ' <<<"$entries")"
mkdir "$work/unzipped"
python3 -m zipfile -e "$zip" "$work/unzipped"
program=$(find "$work/unzipped" -name pulsovar.exe)
[ -n "$program" ] || { fail "no pulsovar.exe in the zip"; finish; }
expect_licence_texts "$(dirname "$program")"
expect_help_file "$(dirname "$program")"
[ $failures -eq $before ] && echo "ok [$case_name]"

# --- The program file: static, system DLLs only, with its icon and manifest.
case_name="program file"
before=$failures
imports=$(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z')
for dll in $imports; do
    case $dll in
    advapi32.dll | comctl32.dll | comdlg32.dll | gdi32.dll | kernel32.dll | msvcrt.dll | \
        ole32.dll | oleacc.dll | oleaut32.dll | shell32.dll | shlwapi.dll | user32.dll | \
        uxtheme.dll | version.dll | winspool.drv | rpcrt4.dll | winmm.dll | ws2_32.dll | \
        winhttp.dll | imm32.dll | msimg32.dll) ;;
    *) fail "imports $dll, which Windows does not ship" ;;
    esac
done
x86_64-w64-mingw32-windres -i "$program" -O rc -o "$work/resources.rc" ||
    fail "the resources cannot be read"
language=$(icon_language "$work/resources.rc")
[ "$language" = "LANGUAGE 12, 1" ] || fail "no icon group MAINICON in French (1036): '$language'"
x86_64-w64-mingw32-objdump -h "$program" | grep -q '\.debug' && fail "carries debug sections"
[ $failures -eq $before ] && echo "ok [$case_name]"

wineboot -i >/dev/null 2>&1 || { fail "the Wine prefix could not be made"; finish; }

# Everything the probe sees, one line a window or control, without Wine's carriage returns.
probe() {
    wine "$probe_exe" "$@" 2>/dev/null | tr -d '\r'
}

# --- What Explorer and Windows read of the program file.
case_name="version resource and manifest"
before=$failures
resources=$(probe --resources "$(winepath -w "$program")")
grep -qx 'translation=040C04B0' <<<"$resources" || fail "no French Unicode version strings: $resources"
version=$(project_version)
quad=$(awk -F. '{ printf "%d.%d.%d.%d", $1, $2, $3, $4 }' <<<"$version")
for field in 'FileDescription="Pulsovar"' 'ProductName="Pulsovar"' \
    'CompanyName="Les auteurs de Pulsovar"' 'LegalCopyright="© 2026 les auteurs de Pulsovar"' \
    "FileVersion=\"$quad\"" "ProductVersion=\"$quad\"" 'OriginalFilename="pulsovar.exe"'; do
    grep -qxF "$field" <<<"$resources" || fail "the version resource lacks $field"
done
manifest=$(sed -n '/^manifest:/,$p' <<<"$resources")
grep -q '<dpiAwareness[^>]*>PerMonitorV2' <<<"$manifest" || fail "the manifest asks for no per-monitor DPI awareness"
grep -q 'requestedExecutionLevel level="asInvoker"' <<<"$manifest" || fail "the manifest lacks asInvoker"
grep -q 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' <<<"$manifest" ||
    fail "the manifest does not name Windows 10 and 11"
[ $failures -eq $before ] && echo "ok [$case_name]"

# The probe's lines for the window titled exactly $1 (the main window: "main", whatever the
# steady tempo in its title): its own line, then its controls.
window_lines() {
    local head="^window title=\"$(literally "$1")\" "
    [ "$1" = main ] &&
        head="^window title=\"($(literally "$TITLE")|$(literally "$STEADY_TITLE_START")[0-9]+\\.[0-9])\" class=\"wxWindowNR\""
    # (From the environment, which awk takes as it is, unlike -v's escapes.)
    probe | head=$head awk '
        $0 ~ ENVIRON["head"] { shown = 1; print; next }
        /^window / { shown = 0 }
        shown'
}

# Waits up to 60 s for the window titled $1 and prints its lines: Wine, started afresh on a
# machine that other checks keep busy, has taken more than 20 s to show one.
wait_for_probed_window() {
    local lines
    for _ in $(seq 120); do
        lines=$(window_lines "$1")
        [ -n "$lines" ] && { echo "$lines"; return 0; }
        sleep 0.5
    done
    return 1
}

# Waits up to 20 s for the window titled $1 to be gone.
wait_until_gone() {
    for _ in $(seq 40); do
        [ -z "$(window_lines "$1")" ] && return 0
        sleep 0.5
    done
    return 1
}

# Waits up to 20 s for the program of process $1 to end, and returns its exit status; fails, and
# ends it, if it does not end (returning 0 then: the failure is counted).
wait_for_end() {
    for _ in $(seq 40); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.5
    done
    if kill -0 "$1" 2>/dev/null; then
        fail "the program did not end"
        kill -9 "$1"
        wait "$1" 2>/dev/null
        return 0
    fi
    wait "$1" 2>/dev/null
}

# Closes the main window as a user does, answers the About box, and waits for the program of
# process $1 to end.
close_program() {
    local about=""
    # (A window that has just opened may not take the close yet.)
    for _ in 1 2 3; do
        wmctrl -c "$main_title"
        about=$(wait_for_probed_window "$about_title") && break
    done
    if [ -n "$about" ]; then
        click_at $(centre_of_button <<<"$about")
    else
        fail "closing the window showed no About box"
    fi
    wait_for_end "$1"
}

# The value of field $1 in the window line of the lines on standard input.
field() {
    head -1 | sed -n "s/.* $1=\\(\"[^\"]*\"\\|[^ ]*\\).*/\\1/p" | tr -d '"'
}

# The screen centre "X Y" of the first control of the lines on standard input.
centre_of_line() {
    head -1 | sed -n 's/.* rect=\([-0-9]*\),\([-0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4/p' |
        awk '{ print $1 + int($3 / 2), $2 + int($4 / 2) }'
}

# The screen centre "X Y" of the control whose text is $1 in the lines on standard input.
centre_of() {
    grep -F "text=\"$1\"" | centre_of_line
}

# The values of the main window's two readouts, "TEMPO DEVIATION", in bpm.
readouts() {
    window_lines main | sed -n 's/.*class="Static" text="\([0-9.]*\) bpm".*/\1/p' | paste -sd' '
}

# Whether the readouts "TEMPO DEVIATION" ($1) show the tempo $2, give or take the tests' slack,
# and a deviation within the program's steady bound ($3 = steady) or beyond it (unsteady). Wine
# hands some clicks to the program 5 to 20 ms late, and the machine may be busy with other
# checks: the taps below are played so that a press that late changes neither.
shows() {
    local tempo deviation rest
    read -r tempo deviation rest <<<"$1"
    [ -n "$deviation" ] && [ -z "$rest" ] && tempo_near "$tempo" "$2" &&
        awk -v deviation="$deviation" -v state=$3 -v bound=$STEADY_BOUND \
            'BEGIN { exit !((deviation <= bound) == (state == "steady")) }'
}

click_at() {
    xdotool mousemove $1 $2 click 1
}

# The screen centre of the first button in the lines on standard input.
centre_of_button() {
    grep 'class="Button"' | centre_of_line
}

# Whether both readouts of the main window (lines $1) have room for their widest value, inside
# the window: the text of each fits in its client area, as measured in its own font.
expect_room_for_the_widest_values() {
    local right
    right=$(field rect <<<"$1" | awk -F, '{ print $1 + $3 }')
    local readouts
    readouts=$(grep 'class="Static" text="[0-9.]* bpm"' <<<"$1")
    [ "$(wc -l <<<"$readouts")" -eq 2 ] || { fail "not two readouts: $readouts"; return; }
    while read -r line; do
        local widest client_width x width
        widest=$(sed -n 's/.* widest=\([-0-9]*\).*/\1/p' <<<"$line")
        client_width=$(sed -n 's/.* client=\([0-9]*\),.*/\1/p' <<<"$line")
        x=$(sed -n 's/.* rect=\([-0-9]*\),[-0-9]*,\([0-9]*\),.*/\1/p' <<<"$line")
        width=$(sed -n 's/.* rect=[-0-9]*,[-0-9]*,\([0-9]*\),.*/\1/p' <<<"$line")
        [ "$widest" -le "$client_width" ] || fail "a readout is $client_width pixels wide inside for a widest value of $widest: $line"
        [ $((x + width)) -le "$right" ] || fail "a readout runs past the window's edge ($right): $line"
    done <<<"$readouts"
}

main_title=$TITLE
errors=$work/stderr
wine "$program" 2>"$errors" &
pid=$!

# --- The window as it opens.
case_name="window"
if ! main=$(wait_for_probed_window "$main_title"); then
    fail "the main window did not open"
    cat "$errors"
    finish
fi
[ "$(field topmost <<<"$main")" = 1 ] || fail "not on top"
[ "$(field resizable <<<"$main")" = 0 ] || fail "resizable"
[ "$(field maximizable <<<"$main")" = 0 ] || fail "has a maximise box"
width=$(field rect <<<"$main" | cut -d, -f3)
[ "$width" -ge 250 ] || fail "narrower than 250 pixels: $width"
[ "$(field focus <<<"$main")" = "$TAP_LABEL" ] || fail "the focus is on '$(field focus <<<"$main")'"
[ "$(field priority <<<"$main")" = 80 ] || fail "priority class $(field priority <<<"$main"), not high (80)"
for text in "$RESET_LABEL" "$TAP_LABEL" "$SIGMA_LABEL_MSW" "$READOUT_AT_START"; do
    grep -qF "text=\"$text\"" <<<"$main" || fail "no control shows '$text'"
done
expect_room_for_the_widest_values "$main"
x_window=$(find_windows --all --onlyvisible --name "^$(literally "$main_title")\$" | head -1)
xprop -id "$x_window" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
    fail "the window manager does not keep it above"
[ $failures -eq 0 ] && echo "ok [$case_name]"

# --- What screen readers (NVDA; Narrator through UI Automation) say of it: the MSAA names.
case_name="names for screen readers"
before=$failures
[ "$(field name <<<"$main")" = "$main_title" ] || fail "the window is named '$(field name <<<"$main")'"
box=$(grep 'class="Button" text=""' <<<"$main")
[ "$(sed -n 's/.* name="\([^"]*\)"$/\1/p' <<<"$box")" = "$MOVING_AVERAGE_NAME" ] ||
    fail "the check box is not named by its tooltip's words: $box"
# The sigma, drawn as the letter s in the Symbol face, is said as a sigma.
sigma=$(grep -F "class=\"Static\" text=\"$SIGMA_LABEL_MSW\"" <<<"$main")
[ "$(sed -n 's/.* name="\([^"]*\)"$/\1/p' <<<"$sigma")" = "$SIGMA_NAME" ] ||
    fail "the sigma is not named '$SIGMA_NAME': $sigma"
# A readout's value is the name of the readout alone, never of another control.
named_by_readout=$(grep -v 'class="Static"' <<<"$main" | grep -E 'name="[0-9.]+ bpm"')
[ -z "$named_by_readout" ] || fail "a control is named after a readout: $named_by_readout"
[ $failures -eq $before ] && echo "ok [$case_name]"

tap_button=$(centre_of "$TAP_LABEL" <<<"$main")
reset_button=$(centre_of "$RESET_LABEL" <<<"$main")

# Answers the reset question, as Windows draws it, with the button labelled $1 after checking
# its texts.
answer_reset() {
    click_at $reset_button
    local question
    if ! question=$(wait_for_probed_window "$QUESTION_TITLE"); then
        fail "$RESET_LABEL asked nothing"
        return 1
    fi
    grep -qF 'text="Cliquez sur :' <<<"$question" || fail "the question's text: $question"
    [ "$(field name <<<"$question")" = "$QUESTION_TITLE" ] || fail "the question is named '$(field name <<<"$question")'"
    for label in "$QUESTION_YES" "$QUESTION_NO"; do
        grep -q "class=\"Button\" text=\"&\\?$(literally "$label")\"" <<<"$question" ||
            fail "no button '$label'"
    done
    click_at $(sed 's/&//' <<<"$question" | centre_of "$1")
    wait_until_gone "$QUESTION_TITLE" || fail "the question stayed open"
}

# The tests' steady taps with the input $1, held 40 to 450 ms each, read steady at their tempo:
# they are timed at the press (timed at the click, on release, the varied holds would read a
# deviation of some 10 bpm).
expect_press_timing() {
    case_name="taps by $1"
    local before=$failures
    "$taps" "$1" $tap_button "${STEADY_GAPS[@]}"
    sleep 0.5
    shows "$(readouts)" $STEADY_TEMPO steady || fail "tempo and deviation $(readouts)"
    [ $failures -eq $before ] && echo "ok [$case_name]"
    answer_reset "$QUESTION_YES"
}
expect_press_timing mouse
expect_press_timing space

# Drops the files $2... on the main window and expects a message box titled $1, the library's
# caption; dismisses it.
expect_drop_message() {
    local title=$1
    shift
    eval "$(xdotool getwindowgeometry --shell "$x_window")"
    "$drop" "$x_window" $((X + 40)) $((Y + 30)) "$@" || fail "the drop was refused"
    # The message shows at the next idle time, which under Wine takes an event: the user's
    # hand moves over the window.
    xdotool mousemove $((X + 30)) $((Y + 20)) sleep 0.2 mousemove $((X + 50)) $((Y + 40))
    local box
    if ! box=$(wait_for_probed_window "$title"); then
        fail "no message box '$title'"
        return
    fi
    [ "$(field name <<<"$box")" = "$title" ] || fail "the message box is named '$(field name <<<"$box")'"
    click_at $(centre_of_button <<<"$box")
    wait_until_gone "$title" || fail "the message stayed open"
}

mkdir -p "$work/music"
touch "$work/music/song.mp3" "$work/music/one.wav"
# The library's captions, in French from its catalogue (which the program carries); the About
# box's title, as tests/window-texts has it.
info_title=$(french "$catalogue" "%s Information" Pulsovar) || fail "no French for the information caption"
error_title=$(french "$catalogue" "%s Error" Pulsovar) || fail "no French for the error caption"
about_title=$ABOUT_TITLE

case_name="caption of a dropped mp3's message"
before=$failures
expect_drop_message "$info_title" "$work/music/one.wav" "$work/music/song.mp3"
[ $failures -eq $before ] && echo "ok [$case_name]"

case_name="caption of a dropped file's error"
before=$failures
expect_drop_message "$error_title" "$work/music/one.wav"
[ $failures -eq $before ] && echo "ok [$case_name]"

# --- Closing: the About box, under the library's caption, then the end, with code 0.
case_name="About box on close"
before=$failures
close_program $pid
code=$?
[ $code -eq 0 ] || fail "exit code $code"
[ $failures -eq $before ] && echo "ok [$case_name]"

# --- Sharp and whole at any scaling: started at 144 and 192 DPI (Windows' 150 % and 200 %),
# the program draws at the screen's resolution, its window grows with it, and both readouts
# still hold their widest value.
width_at_96=$width
for dpi in 144 192; do
    case_name="window at $dpi DPI"
    before=$failures
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
    # The resolution is read when Wine starts: its server is ended, and waited for.
    wineserver -k
    wineserver -w
    wine "$program" 2>/dev/null &
    pid=$!
    if main=$(wait_for_probed_window "$main_title"); then
        [ "$(field dpi <<<"$main")" = $dpi ] ||
            fail "the window is drawn at $(field dpi <<<"$main") DPI, stretched by the system"
        width=$(field rect <<<"$main" | cut -d, -f3)
        [ $((width * 96 * 10)) -ge $((width_at_96 * dpi * 8)) ] ||
            fail "the window is $width pixels wide, against $width_at_96 at 96 DPI"
        expect_room_for_the_widest_values "$main"
        close_program $pid
    else
        fail "the window did not open"
        kill -9 $pid
        wait $pid 2>/dev/null
    fi
    [ $failures -eq $before ] && echo "ok [$case_name]"
done
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -k

# --- The licence comes first, on a page that informs: the GPL asks nobody to agree to it.
case_name="installer's licence page"
before=$failures
wine "$installer" 2>/dev/null &
installer_pid=$!
if welcome=$(wait_for_probed_window "Pulsovar Setup"); then
    xdotool key Return # past the welcome page
    sleep 1
    # The installer's window, whose caption the licence page ends with a space.
    page=$(probe | awk '/^window title="Pulsovar Setup ?" / { shown = 1; print; next } /^window / { shown = 0 } shown')
    grep -q 'text=" *GNU GENERAL PUBLIC LICENSE' <<<"$page" || fail "no licence on the page after the welcome: $page"
    grep -q 'class="Button" text="&Next >"' <<<"$page" || fail "the licence page does not go on with Next"
    grep -qi 'text="I &\?agree' <<<"$page" && fail "the licence page asks to agree"
else
    fail "the installer showed no window: $(probe | grep '^window')"
fi
wineserver -k # the installer, left on its page
wait $installer_pid 2>/dev/null
[ $failures -eq $before ] && echo "ok [$case_name]"

# --- The installer, silent, twice, then the uninstaller.
case_name="installer"
before=$failures
installed="$WINEPREFIX/drive_c/Program Files/Pulsovar"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pulsovar"
shortcut="$menu/Pulsovar.lnk" help_shortcut="$menu/Pulsovar - aide, help.lnk"
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
uninstall_key="$uninstall_keys\\Pulsovar"

# Starts the installed program, checks its window and closes it.
start_installed_program() {
    wine 'C:\Program Files\Pulsovar\pulsovar.exe' 2>/dev/null &
    local installed_pid=$!
    if wait_for_probed_window "$main_title" >/dev/null; then
        close_program $installed_pid
    else
        fail "the installed program did not start"
        kill -9 $installed_pid
        wait $installed_pid 2>/dev/null
    fi
}

# Without an installed program, what follows would only report its absence many times over.
wine "$installer" /S || { fail "the installer failed"; finish; }
[ -f "$installed/pulsovar.exe" ] || { fail "no pulsovar.exe at the top of Program Files\\Pulsovar"; finish; }
# Stripping again for each package stamps the file's header anew; the rest is the same program.
cmp -s -i 1024 "$installed/pulsovar.exe" "$program" ||
    fail "the installed program is not the zipped one"
[ -e "$installed/bin" ] && fail "a bin folder in Program Files\\Pulsovar"
expect_licence_texts "$installed"
expect_help_file "$installed"
# Whether the Start menu shortcut $1 opens Program Files\Pulsovar\$2: the shortcut keeps its
# target's path, in the code page and in UTF-16.
expect_shortcut() {
    [ -f "$1" ] || { fail "no Start menu shortcut $(basename "$1")"; return; }
    python3 - "$1" "Pulsovar\\$2" <<'PY' || fail "$(basename "$1") does not open Program Files\\Pulsovar\\$2"
import sys
link, target = open(sys.argv[1], "rb").read(), sys.argv[2]
sys.exit(not any(target.encode(e) in link for e in ("latin-1", "utf-16-le")))
PY
}
expect_shortcut "$shortcut" pulsovar.exe
expect_shortcut "$help_shortcut" aide-help.html
entry=$(wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r')
grep -q 'DisplayName.*Pulsovar' <<<"$entry" || fail "not in the installed programs"
grep -q 'DisplayIcon.*Pulsovar\\pulsovar\.exe' <<<"$entry" || fail "the entry's icon: $(grep DisplayIcon <<<"$entry")"
size_kib=$(sed -n 's/.*EstimatedSize *REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p' <<<"$entry")
program_kib=$(($(stat -c %s "$installed/pulsovar.exe") / 1024))
[ -n "$size_kib" ] && [ $((16#$size_kib)) -ge $((program_kib * 9 / 10)) ] &&
    [ $((16#$size_kib)) -le $((program_kib * 2)) ] ||
    fail "EstimatedSize '${size_kib:-none}' for a program of $program_kib KiB"
start_installed_program

# Installing again over it: still one entry, and a program that works.
wine "$installer" /S || fail "the second install failed"
entries=$(wine reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName.*Pulsovar')
[ "$entries" -eq 1 ] || fail "$entries entries in the installed programs after a second install"
start_installed_program

wine 'C:\Program Files\Pulsovar\Uninstall.exe' /S || fail "the uninstaller failed"
# The uninstaller runs on from a copy of itself.
for _ in $(seq 40); do
    [ -e "$installed" ] || break
    sleep 0.5
done
[ -e "$installed" ] && fail "Program Files\\Pulsovar is still there"
[ -e "$shortcut" ] && fail "the shortcut is still there"
[ -e "$help_shortcut" ] && fail "the help's shortcut is still there"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "still in the installed programs"
[ $failures -eq $before ] && echo "ok [$case_name]"

finish "the Windows program works under Wine"
