#!/usr/bin/env bash
# The program's own tests on wxMSW: built for Windows against the release's wxWidgets for
# Windows (scripts/windows --tests, into build-msw/; built the first time, about 10 minutes on
# two processors, then kept), then run under Wine by CTest, each test on an X server of its own
# (tests/windows/WineTests.cmake says which, and what Wine cannot do). What they skip goes to
# the run's record, as the Linux tests' skips do (tests/skips). Installs what is missing.
#
#   tests/msw-tests.sh SOURCE_TREE
set -euo pipefail
cd "$1"
. scripts/packages.sh
ensure_for windows-tests
mkdir -p build-msw
if ! scripts/windows --tests >build-msw/build.log 2>&1; then
    tail -40 build-msw/build.log
    echo "msw-tests: the Windows tests did not build" >&2
    exit 1
fi
# What a killed run left of the tests' copies of the Wine prefix.
rm -rf build-msw/tests/wine-run.*
exec tests/skips run build-msw --test-dir build-msw -L msw --no-tests=error -j3 --output-on-failure
