#!/usr/bin/env bash
# The labwc commands that the help gives to keep Pulsovar on top, pasted once and twice, for a
# user with no rc.xml of their own (with and without the system's), with one that has window
# rules of its own, and with one that has the rule already: each time the user's rc.xml is
# still well formed, keeps what it held, holds the rule once inside <windowRules>, and labwc is
# asked to read it again. (labwc_session_test shows labwc keeping the window on top with it.)
set -u
. "$(dirname "$0")/helpers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rule='<windowRule identifier="pulsovar"><action name="ToggleAlwaysOnTop"/></windowRule>'

# The rc.xml files the cases start from: the system's, and the user's.
system_rc='<?xml version="1.0"?>
<labwc_config>
  <theme><name>PiXflat</name></theme>
</labwc_config>'
with_rules='<?xml version="1.0"?>
<labwc_config>
  <windowRules>
    <windowRule identifier="galculator" serverDecoration="no"/>
  </windowRules>
</labwc_config>'
with_ours="<?xml version=\"1.0\"?>
<labwc_config>
  <windowRules>
    $rule
  </windowRules>
</labwc_config>"

# Checks the user's rc.xml in $1 after the commands ran $2 times: the rule once, in place, and
# what the file held before, $3 (a path of ElementTree's), still there.
expect_rc() {
    python3 - "$1/.config/labwc/rc.xml" "$3" <<'PY' || fail "rc.xml: see above"
import sys
import xml.etree.ElementTree as tree


def wrong(message):
    print(message)
    sys.exit(1)


try:
    root = tree.parse(sys.argv[1]).getroot()
except (OSError, tree.ParseError) as error:
    wrong(f"rc.xml is not there or not well formed: {error}")
rules = root.findall(".//windowRule[@identifier='pulsovar']")
placed = root.findall("./windowRules/windowRule[@identifier='pulsovar']")
if root.tag != "labwc_config" or len(rules) != 1 or len(placed) != 1:
    wrong(f"{len(rules)} rules for pulsovar, {len(placed)} inside <windowRules>")
if [a.get("name") for a in placed[0].findall("action")] != ["ToggleAlwaysOnTop"]:
    wrong("the rule does not keep the window on top")
if sys.argv[2] and root.find(sys.argv[2]) is None:
    wrong(f"what rc.xml held is gone: {sys.argv[2]}")
PY
    [ "$(grep -c '^labwc --reconfigure$' "$1/labwc-calls" 2>/dev/null)" = "$2" ] ||
        fail "labwc was not asked to read it again each time: $(cat "$1/labwc-calls" 2>/dev/null)"
}

# case | the system's rc.xml | the user's | what must stay
cases=(
    "no rc.xml, the system's one|$system_rc||./theme/name"
    "no rc.xml, none of the system's either|||"
    "an rc.xml with window rules of its own|$system_rc|$with_rules|./windowRules/windowRule[@identifier='galculator']"
    "an rc.xml with the rule already|$system_rc|$with_ours|"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r -d '' case_name system user kept <<<"$entry"
    kept=${kept%$'\n'}
    before=$failures
    home=$(mktemp -d -p "$work")
    [ -n "$system" ] && printf '%s\n' "$system" >"$home/system-rc.xml"
    if [ -n "$user" ]; then
        mkdir -p "$home/.config/labwc" && printf '%s\n' "$user" >"$home/.config/labwc/rc.xml"
    fi
    for pasted in 1 2; do
        labwc_commands "$home" "$home/system-rc.xml" >"$home/output" 2>&1 ||
            fail "pasted $pasted times, the commands failed: $(cat "$home/output")"
        expect_rc "$home" $pasted "$kept"
    done
    [ -n "$system" ] && ! cmp -s <(printf '%s\n' "$system") "$home/system-rc.xml" &&
        fail "the system's rc.xml was changed"
    [ $failures -eq $before ] && echo "ok [$case_name]"
done
finish "the help's labwc commands keep the rule once in a well-formed rc.xml"
