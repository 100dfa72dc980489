# The checks of what is handed out. The release is made once, by the release command, and every
# check takes its files: the Debian packages are checked by lintian, installed and run, tested by
# autopkgtest and piuparts in systems of their own (the arm64 one under emulation), the Windows
# program and installer run under Wine, the page is opened in Chromium, and every file is built
# once more under other conditions and compared, byte for byte. The other Debian release gets
# its own build of the packages, their autopkgtest, and a fresh minimal system where the
# program's tests and the checks above that need no system of their own run again.
#
# PULSOVAR_GIVEN_RELEASE: the release in PULSOVAR_RELEASE_DIR was made elsewhere (the machine
# that made it passes it into a fresh system); it is checked, not made, and the checks in
# systems of their own are left to that machine.
set(PULSOVAR_RELEASE_DIR ${CMAKE_BINARY_DIR}/release CACHE PATH
  "Where the release is made, or where it is found with PULSOVAR_GIVEN_RELEASE")
option(PULSOVAR_GIVEN_RELEASE "Check the release found in PULSOVAR_RELEASE_DIR instead of making one" OFF)
execute_process(COMMAND sh -c ". /etc/os-release && echo $VERSION_CODENAME"
  OUTPUT_VARIABLE debian_release OUTPUT_STRIP_TRAILING_WHITESPACE)
if(debian_release STREQUAL "bookworm")
  set(other_release trixie)
else()
  set(other_release bookworm)
endif()
set(PULSOVAR_OTHER_DEBIAN ${other_release} CACHE STRING
  "The other Debian release whose packages are built and tested too (empty: none)")

set(release ${PULSOVAR_RELEASE_DIR})
set(source ${CMAKE_SOURCE_DIR})
set(x_tools $<TARGET_FILE:x_taps> $<TARGET_FILE:x_drop>)

# The probe that reads what the Windows program's windows show under Wine, built with MinGW-w64
# where it is installed (the machine that makes the release), or given with the release.
set(PULSOVAR_WINDOWS_PROBE "" CACHE FILEPATH "window_probe.exe, where it is not built here")
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT PULSOVAR_WINDOWS_PROBE AND MINGW_CXX)
  set(PULSOVAR_WINDOWS_PROBE ${CMAKE_CURRENT_BINARY_DIR}/window_probe.exe)
  # uuid before oleacc: MinGW's import library for oleacc.dll also answers IID_IAccessible, with
  # the address of an import stub instead of the interface's identifier.
  add_custom_command(OUTPUT ${PULSOVAR_WINDOWS_PROBE}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -o ${PULSOVAR_WINDOWS_PROBE}
      ${CMAKE_CURRENT_SOURCE_DIR}/windows/WindowProbe.cpp -lversion -lshell32 -luuid -loleacc
      -lole32 -loleaut32 -lgdi32
    DEPENDS windows/WindowProbe.cpp VERBATIM)
  add_custom_target(window_probe ALL DEPENDS ${PULSOVAR_WINDOWS_PROBE})
endif()

# A check of the release. The checks run side by side (tests/run-check): those that time taps
# to the millisecond (TAPS) one at a time, with the others paused meanwhile, since a tap handled
# late under another check's load would fail a check for nothing. DISPLAY: it opens windows on
# the shared display.
function(release_check name)
  cmake_parse_arguments(CHECK "DISPLAY;TAPS" "" "COMMAND" ${ARGN})
  if(CHECK_TAPS)
    list(PREPEND CHECK_COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-check quiet)
  else()
    list(PREPEND CHECK_COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-check background ${name})
  endif()
  add_test(NAME ${name} COMMAND ${CHECK_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS delivery SKIP_RETURN_CODE 77
    FIXTURES_REQUIRED release)
  if(CHECK_DISPLAY)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK display)
  endif()
  if(CHECK_TAPS)
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK taps)
  endif()
endfunction()

# What needs no release: the install tree, the Windows resource script, the documents' links and
# the command that makes the pictures of the window.
add_test(NAME install_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install-test.sh ${CMAKE_BINARY_DIR} ${source})
add_test(NAME windres_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windres-test.sh ${source} ${CMAKE_BINARY_DIR})
add_test(NAME documents_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/documents-test.py ${source})
add_test(NAME screenshots_test COMMAND sh -c "${source}/scripts/screenshots \"$0\" && ls \"$0\"/*.png"
  ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
set_tests_properties(screenshots_test PROPERTIES RESOURCE_LOCK display
  ENVIRONMENT "PULSOVAR_PROGRAM=$<TARGET_FILE:pulsovar>;PULSOVAR_TAPS=$<TARGET_FILE:x_taps>")
set_tests_properties(install_test windres_test documents_test screenshots_test PROPERTIES
  LABELS delivery)

# The release, made (or, given, checked for what it holds), and its checks.
add_test(NAME release COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/release-test.sh ${source} ${release}
  $<BOOL:${PULSOVAR_GIVEN_RELEASE}>)
set_tests_properties(release PROPERTIES LABELS delivery SKIP_RETURN_CODE 77 FIXTURES_SETUP release
  COST 1000)
release_check(lintian_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian-test.sh ${release})
release_check(package_test DISPLAY TAPS COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/package-test.sh ${release}
  ${source} ${x_tools})
release_check(windows_test DISPLAY TAPS COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows-test.sh ${release}
  ${PULSOVAR_WINDOWS_PROBE} ${x_tools})
release_check(page_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/page-test.py ${release}
  ${CMAKE_CURRENT_BINARY_DIR}/page)
if(PULSOVAR_GIVEN_RELEASE)
  return()
endif()

# In systems of their own, on the machine that made the release.
release_check(rebuild_test COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/rebuild-test.sh ${release})
release_check(autopkgtest_test COMMAND ${source}/scripts/debian-check autopkgtest ${debian_release}
  ${release})
release_check(piuparts_test COMMAND ${source}/scripts/debian-check piuparts ${debian_release} ${release})
release_check(arm64_test COMMAND ${source}/scripts/debian-check arm64 ${debian_release} ${release})
set_tests_properties(rebuild_test arm64_test PROPERTIES COST 500)

# The other Debian release: its packages built from the released source package and tested by
# autopkgtest, and a fresh minimal system of it where the program's tests and the release's
# checks above run again.
if(PULSOVAR_OTHER_DEBIAN)
  set(other ${PULSOVAR_OTHER_DEBIAN})
  set(other_build ${CMAKE_BINARY_DIR}/release-${other})
  release_check(build_${other} COMMAND ${source}/scripts/debian-check build ${other} ${release}
    ${other_build})
  set_tests_properties(build_${other} PROPERTIES FIXTURES_SETUP build_${other} COST 400)
  release_check(autopkgtest_${other} COMMAND ${source}/scripts/debian-check autopkgtest ${other}
    ${other_build})
  set_tests_properties(autopkgtest_${other} PROPERTIES FIXTURES_REQUIRED "release;build_${other}")
  # (Its tests, which time taps, pause the other checks in turn.)
  release_check(fresh_${other} COMMAND ${source}/scripts/test-in-debian ${other} ${release}
    ${PULSOVAR_WINDOWS_PROBE})
  set_tests_properties(fresh_${other} PROPERTIES COST 900)
endif()
