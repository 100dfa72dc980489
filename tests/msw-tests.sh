#!/usr/bin/env bash
# The program's own tests on wxMSW: built for Windows against the release's wxWidgets for
# Windows (scripts/windows --tests, into build-msw/), then run under Wine by CTest, each test
# program on an X server of its own (tests/windows/WineTests.cmake says which, and what Wine
# cannot do).
#
#   tests/msw-tests.sh SOURCE_TREE
set -euo pipefail
cd "$1"
. scripts/wxmsw.sh
# The release's build of wxWidgets for Windows, as it left it in the cache: asking the archive
# again would wait on the other checks that build for Windows (its private apt state's lock).
# Without one, scripts/windows builds it.
prefix=$(wxmsw_built_prefix 2>/dev/null) || prefix=""
mkdir -p build-msw
if ! PULSOVAR_WXMSW_PREFIX=$prefix scripts/windows --tests >build-msw/build.log 2>&1; then
    tail -40 build-msw/build.log
    echo "msw-tests: the Windows tests did not build" >&2
    exit 1
fi
# The window tests' programs side by side: the prefix is made first, and removed last.
ctest --test-dir build-msw -L msw --no-tests=error -j3 --output-on-failure
