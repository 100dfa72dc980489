# The cases of a shell check, each reported by itself as one line of the Test Anything Protocol
# (TAP), which this file alone writes and counts; sourced by every shell check.
#
#   check_case NAME     starts the case NAME, ending the one before it
#   fail MESSAGE        the case fails, and says why; the check goes on with it
#   skip_case WHY       the case cannot be proven here, for that reason: it is counted skipped
#   give_up MESSAGE     the case fails, and the check ends there (what follows depends on it)
#   skip_check WHY      the whole check cannot be done here: it ends, counted skipped (exit 77)
#   end_checks [WHAT]   ends the last case and the check: exit 1 if a case failed, 77 if every
#                       case was skipped, else 0, saying WHAT was proven
#   need_commands COMMAND...   gives up at once, naming it, where one of the commands is missing
#                       (its check's declaration names the package that brings it)
#
# A check that starts no case is one case, named after its file. What a check prints besides
# (its findings, a failure's details) goes in between as it is, which TAP readers pass over; a
# check that relays another's cases indents them, as TAP's subtests are.

_cases_counted=0 _cases_failed=0 _cases_skipped=0
_case_name="" _case_open="" _case_failed="" _case_skip=""

# Ends the open case, if any, with its line.
_case_end() {
    [ -n "$_case_open" ] || return 0
    _cases_counted=$((_cases_counted + 1))
    if [ -n "$_case_failed" ]; then
        _cases_failed=$((_cases_failed + 1))
        echo "not ok $_cases_counted - $_case_name"
    elif [ -n "$_case_skip" ]; then
        _cases_skipped=$((_cases_skipped + 1))
        echo "ok $_cases_counted - $_case_name # SKIP $_case_skip"
    else
        echo "ok $_cases_counted - $_case_name"
    fi
    _case_open="" _case_failed="" _case_skip=""
}

check_case() {
    _case_end
    _case_name=$1 _case_open=1
}

# (A check with no case of its own is one, named after its file.)
_case_ensure() {
    [ -n "$_case_open" ] || check_case "$(basename "$0")"
}

fail() {
    _case_ensure
    echo "FAIL [$_case_name]: $*"
    _case_failed=1
}

skip_case() {
    _case_ensure
    _case_skip=$*
}

give_up() {
    fail "$@"
    end_checks
}

skip_check() {
    _case_end
    echo "1..0 # SKIP $*"
    exit 77
}

end_checks() {
    [ "$_cases_counted" -gt 0 ] || _case_ensure
    _case_end
    echo "1..$_cases_counted"
    if [ "$_cases_failed" -ne 0 ]; then
        echo "# $_cases_failed of $_cases_counted cases failed"
        exit 1
    fi
    if [ "$_cases_counted" -gt 0 ] && [ "$_cases_skipped" -eq "$_cases_counted" ]; then
        exit 77
    fi
    [ $# -eq 0 ] || echo "# ok: $*"
    exit 0
}

need_commands() {
    local command
    for command; do
        command -v "$command" >/dev/null || give_up "$command is missing: install what tests/*/control declares for $(basename "$0")"
    done
}
