#!/usr/bin/env bash
# The program's own tests on wxMSW: built for Windows against the release's wxWidgets for
# Windows (scripts/windows --tests, into build-msw/), then run under Wine by CTest, each test
# program on an X server of its own (tests/windows/WineTests.cmake says which, and what Wine
# cannot do).
#
#   tests/msw-tests.sh SOURCE_TREE
set -euo pipefail
cd "$1"
if ! scripts/windows --tests >build-msw.log 2>&1; then
    tail -40 build-msw.log
    echo "msw-tests: the Windows tests did not build" >&2
    exit 1
fi
# The window tests' programs side by side: the prefix is made first, and removed last.
ctest --test-dir build-msw -L msw --no-tests=error -j3 --output-on-failure
