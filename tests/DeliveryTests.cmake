# The checks of what is handed out. The release is made once, by the release command, and every
# check takes its files: the Debian packages are checked by lintian, installed and run, tested by
# autopkgtest (amd64 in each Debian release the release serves, arm64 under emulation) and
# piuparts in systems of their own, the Windows program and installer run under Wine, the page
# is opened in Chromium, and every file is built once more under other conditions and compared,
# byte for byte. The source package is built in the newer Debian release too, and a fresh
# minimal system of the release other than the machine's runs the program's tests and the
# checks above that need no system of their own.
set(PULSOVAR_RELEASE_DIR ${CMAKE_BINARY_DIR}/release CACHE PATH "Where the release is made")
# The Debian releases, as the scripts know them: the machine's, the one the release is built in,
# and all those it serves.
execute_process(COMMAND bash -c ". scripts/project.sh && machine_debian && echo $RELEASE_DEBIAN && echo \"\${SERVED_DEBIAN[*]}\""
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE debian OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REPLACE "\n" ";" debian "${debian}")
list(GET debian 0 machine_debian)
list(GET debian 1 release_debian)
list(GET debian 2 served_debian)
separate_arguments(served_debian)

set(release ${PULSOVAR_RELEASE_DIR})
set(source ${CMAKE_SOURCE_DIR})
set(x_tools $<TARGET_FILE:x_taps> $<TARGET_FILE:x_drop>)

# The probe that reads what the Windows program's windows show under Wine, built with MinGW-w64
# (which the release's Windows build installs).
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
set(PULSOVAR_WINDOWS_PROBE ${CMAKE_CURRENT_BINARY_DIR}/window_probe.exe)
if(MINGW_CXX)
  # uuid before oleacc: MinGW's import library for oleacc.dll also answers IID_IAccessible, with
  # the address of an import stub instead of the interface's identifier.
  add_custom_command(OUTPUT ${PULSOVAR_WINDOWS_PROBE}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -o ${PULSOVAR_WINDOWS_PROBE}
      ${CMAKE_CURRENT_SOURCE_DIR}/windows/WindowProbe.cpp -lversion -lshell32 -luuid -loleacc
      -lole32 -loleaut32 -lgdi32
    DEPENDS windows/WindowProbe.cpp VERBATIM)
  add_custom_target(window_probe ALL DEPENDS ${PULSOVAR_WINDOWS_PROBE})
endif()

# A check of what is handed out, which may take up to TIMEOUT seconds. The checks run side by side,
# each in a cgroup of its own (tests/run-check), which ends it at its time and leaves nothing of
# it running. Those that time taps to the millisecond (TAPS) run one at a time, with the others
# paused meanwhile, since a tap handled late under another check's load would fail a check for
# nothing. Those that run under emulation, for minutes (EMULATED: the arm64 testbeds' systems
# made, and their tests, which time taps), are paused so too, but while their own taps test runs
# (during which they pause the others: scripts/debian-check), and run at the usual priority,
# each taking a processor: one at a time on a machine of fewer than eight, where the checks that
# time taps must keep one to themselves. The checks that build run at the idle priority, but the
# run's longest (AHEAD), at a low usual priority: left at the idle one, it would end last, after
# the others. DISPLAY: it opens windows on the shared display.
execute_process(COMMAND nproc OUTPUT_VARIABLE processors OUTPUT_STRIP_TRAILING_WHITESPACE)
function(delivery_check name)
  cmake_parse_arguments(CHECK "DISPLAY;TAPS;EMULATED;AHEAD" "TIMEOUT" "COMMAND" ${ARGN})
  # CTest's own limit, for run-check itself stuck, counts from the check's start: a check that
  # times taps may first wait for the tests of a fresh system, which time taps too (up to 1800 s).
  if(CHECK_TAPS)
    set(kind quiet)
    math(EXPR ctest_timeout "${CHECK_TIMEOUT} + 1800 + 60")
  elseif(CHECK_EMULATED)
    set(kind foreground)
    math(EXPR ctest_timeout "${CHECK_TIMEOUT} + 60")
  elseif(CHECK_AHEAD)
    set(kind ahead)
    math(EXPR ctest_timeout "${CHECK_TIMEOUT} + 60")
  else()
    set(kind background)
    math(EXPR ctest_timeout "${CHECK_TIMEOUT} + 60")
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-check ${kind} ${name} ${CHECK_TIMEOUT}
    ${CHECK_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS delivery SKIP_RETURN_CODE 77
    TIMEOUT ${ctest_timeout})
  if(CHECK_DISPLAY)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK display)
  endif()
  if(CHECK_TAPS)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK taps)
  endif()
  if(CHECK_EMULATED AND processors LESS 8)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK emulated)
  endif()
endfunction()

# A check of the release's files, once it is made.
function(release_check name)
  delivery_check(${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED release)
endfunction()

# What needs no release: the install tree, the Windows resource script, the documents' links,
# the command that makes the pictures of the window, and the trimming of the system tarballs.
delivery_check(install_test TIMEOUT 300 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install-test.sh
  ${CMAKE_BINARY_DIR} ${source})
delivery_check(windres_test TIMEOUT 120 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windres-test.sh ${source}
  ${CMAKE_BINARY_DIR})
delivery_check(documents_test TIMEOUT 120 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/documents-test.py ${source})
delivery_check(tarball_trim_test TIMEOUT 60 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tarball-trim-test.sh ${source})
delivery_check(screenshots_test DISPLAY TIMEOUT 600 COMMAND
  ${CMAKE_CURRENT_SOURCE_DIR}/screenshots-test.sh ${source} ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
set_tests_properties(screenshots_test PROPERTIES
  ENVIRONMENT "PULSOVAR_PROGRAM=$<TARGET_FILE:pulsovar>;PULSOVAR_TAPS=$<TARGET_FILE:x_taps>")

# The release, made and checked for what it holds, and its checks. On a new machine it builds
# wxWidgets for Windows and Debian's systems first.
delivery_check(release TIMEOUT 3600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/release-test.sh ${source}
  ${release})
set_tests_properties(release PROPERTIES FIXTURES_SETUP release COST 1000)
release_check(lintian_test TIMEOUT 900 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian-test.sh ${release})
release_check(package_test DISPLAY TAPS TIMEOUT 600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package-test.sh
  ${release} ${source} ${x_tools})
release_check(windows_test DISPLAY TAPS TIMEOUT 900 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows-test.sh
  ${release} ${PULSOVAR_WINDOWS_PROBE} ${x_tools})
release_check(page_test TIMEOUT 600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/page-test.py ${release}
  ${CMAKE_CURRENT_BINARY_DIR}/page)

# In systems of their own. The released packages' autopkgtest in every Debian release they
# serve: the amd64 package's engine tests beside the other checks, its taps with the taps to
# themselves; the arm64 package's, under emulation.
release_check(rebuild_test TIMEOUT 3600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/rebuild-test.sh ${release})
foreach(debian IN LISTS served_debian)
  # The testbeds' systems, made first: a check that times taps holds the others that do, and
  # must not wait meanwhile for a background one that is making its system.
  release_check(systems_${debian} TIMEOUT 1800 COMMAND ${source}/scripts/debian-check systems
    ${debian} ${release})
  set_tests_properties(systems_${debian} PROPERTIES FIXTURES_SETUP systems_${debian})
  release_check(autopkgtest_${debian} TIMEOUT 1800 COMMAND ${source}/scripts/debian-check autopkgtest
    ${debian} ${release} engine)
  release_check(taps_${debian} TAPS TIMEOUT 900 COMMAND ${source}/scripts/debian-check autopkgtest
    ${debian} ${release} taps)
  set_property(TEST autopkgtest_${debian} taps_${debian} APPEND PROPERTY FIXTURES_REQUIRED
    systems_${debian})
  # The arm64 testbed's system, made under qemu (on a new machine, or at the weekly refresh) at
  # the pace of one emulated processor, for a quarter of an hour: by a check of its own, so that
  # on a larger machine both are made at once, beside the arm64 tests.
  release_check(arm64_system_${debian} EMULATED TIMEOUT 3600 COMMAND ${source}/scripts/debian-check
    arm64-system ${debian} ${release})
  set_tests_properties(arm64_system_${debian} PROPERTIES FIXTURES_SETUP arm64_system_${debian})
  release_check(arm64_${debian} EMULATED TIMEOUT 3600 COMMAND ${source}/scripts/debian-check arm64
    ${debian} ${release})
  set_property(TEST arm64_${debian} APPEND PROPERTY FIXTURES_REQUIRED arm64_system_${debian})
  # (Started as soon as its system is made, ahead of the rebuild and the other long checks: its
  # emulated tests take minutes more.)
  set_tests_properties(arm64_${debian} PROPERTIES COST 600)
endforeach()
release_check(piuparts_test TIMEOUT 1800 COMMAND ${source}/scripts/debian-check piuparts
  ${machine_debian} ${release})
set_tests_properties(rebuild_test PROPERTIES COST 500)

# The source package built in the other Debian releases it serves; a fresh minimal system of the
# release other than the machine's, where the program's tests run, then that release's tools
# check the release's files (the tests, which time taps, take their turn with the checks that do).
foreach(debian IN LISTS served_debian)
  if(NOT debian STREQUAL release_debian)
    release_check(build_${debian} TIMEOUT 3600 COMMAND ${source}/scripts/debian-check build ${debian}
      ${release} ${CMAKE_BINARY_DIR}/release-${debian})
    set_tests_properties(build_${debian} PROPERTIES COST 400)
  endif()
  if(NOT debian STREQUAL machine_debian)
    release_check(fresh_${debian} AHEAD TIMEOUT 3600 COMMAND ${source}/scripts/test-in-debian ${debian}
      ${release} ${PULSOVAR_WINDOWS_PROBE})
    set_tests_properties(fresh_${debian} PROPERTIES COST 900)
  endif()
endforeach()
