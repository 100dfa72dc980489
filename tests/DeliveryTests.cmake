# The checks of what is handed out. The release is made once, by the release command, and every
# check takes its files: the Debian packages are checked by lintian and for what they hold,
# installed, run and tested by autopkgtest (amd64, in each Debian release the release serves),
# installed, removed and purged by piuparts, in systems of their own, the arm64 package proven
# installable there and run under qemu-user, the Windows program and installer run under Wine,
# the page is opened in Chromium, and every file is built once more under other conditions and
# compared, byte for byte. The source package is built in the newer
# Debian release too, and a fresh minimal system of the release other than the machine's runs
# the program's tests and the checks above that need no system of their own.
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
# (which the release's Windows build installs), or one built elsewhere (as the fresh system
# takes this machine's).
find_program(MINGW_CXX x86_64-w64-mingw32-g++-posix)
set(PULSOVAR_WINDOWS_PROBE ${CMAKE_CURRENT_BINARY_DIR}/window_probe.exe CACHE FILEPATH
  "The Windows probe of the Windows check")
if(MINGW_CXX AND PULSOVAR_WINDOWS_PROBE STREQUAL "${CMAKE_CURRENT_BINARY_DIR}/window_probe.exe")
  # uuid before oleacc: MinGW's import library for oleacc.dll also answers IID_IAccessible, with
  # the address of an import stub instead of the interface's identifier.
  add_custom_command(OUTPUT ${PULSOVAR_WINDOWS_PROBE}
    COMMAND ${MINGW_CXX} -std=c++17 -O2 -Wall -Wextra -static -o ${PULSOVAR_WINDOWS_PROBE}
      ${CMAKE_CURRENT_SOURCE_DIR}/windows/WindowProbe.cpp -lversion -lshell32 -luuid -loleacc
      -lole32 -loleaut32 -lgdi32
    DEPENDS windows/WindowProbe.cpp VERBATIM)
  add_custom_target(window_probe ALL DEPENDS ${PULSOVAR_WINDOWS_PROBE})
endif()

# A check of what is handed out, which may take up to TIMEOUT seconds. The checks run side by
# side, as many at once as CTest is given, each through tests/run-check, which ends it at its
# time and leaves nothing of it running, however the run ends. DISPLAY: it opens windows, on a
# private X server of its own (tests/with-display), so that no two checks share one. SYSTEMS:
# the Debian systems it starts from, each RELEASE_KIND as scripts/debian-system names it, which
# their fixtures make first when they are out of date; it runs Debian's tools on them, which
# map the user's subordinate ids themselves (run-check --tools). FRESH: it runs in the fresh
# system of the other Debian release too (scripts/test-in-debian).
function(delivery_check name)
  cmake_parse_arguments(CHECK "DISPLAY;FRESH" "TIMEOUT" "COMMAND;SYSTEMS" ${ARGN})
  set(command ${CHECK_COMMAND})
  if(CHECK_DISPLAY)
    set(command ${CMAKE_CURRENT_SOURCE_DIR}/with-display ${command})
  endif()
  set(run_check ${CMAKE_CURRENT_SOURCE_DIR}/run-check)
  if(CHECK_SYSTEMS)
    list(APPEND run_check --tools)
  endif()
  add_test(NAME ${name} COMMAND ${run_check} ${name} ${CHECK_TIMEOUT} ${command})
  # (CTest's own limit only backs run-check's, which gives a check 10 s to end once told to.)
  math(EXPR ctest_timeout "${CHECK_TIMEOUT} + 20")
  set(labels delivery)
  if(CHECK_FRESH)
    list(APPEND labels fresh)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${labels}" SKIP_RETURN_CODE 77
    TIMEOUT ${ctest_timeout})
  foreach(system IN LISTS CHECK_SYSTEMS)
    debian_system(${system})
    set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED system_${system})
  endforeach()
endfunction()

# The fixture that makes the Debian system RELEASE_KIND (scripts/debian-system RELEASE KIND)
# when it is out of date, once for all the checks that start from it.
function(debian_system system)
  if(TEST system_${system})
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY PULSOVAR_DEBIAN_SYSTEMS ${system})
  string(REPLACE "_" ";" parts ${system})
  add_test(NAME system_${system} COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/run-check --tools
    system_${system} 1800 ${source}/scripts/debian-system ${parts})
  set_tests_properties(system_${system} PROPERTIES LABELS delivery TIMEOUT 1820
    FIXTURES_SETUP system_${system})
endfunction()

# A check of the release's files, once it is made.
function(release_check name)
  delivery_check(${name} ${ARGN})
  set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED release)
endfunction()

# What needs no release: the install tree, the Windows resource script, the documents' links,
# and the command that makes the pictures of the window.
delivery_check(install_test FRESH TIMEOUT 300 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install-test.sh
  ${CMAKE_BINARY_DIR} ${source})
delivery_check(windres_test FRESH TIMEOUT 120 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windres-test.sh
  ${source} ${CMAKE_BINARY_DIR})
delivery_check(documents_test TIMEOUT 120 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/documents-test.py ${source})
delivery_check(screenshots_test DISPLAY TIMEOUT 600 COMMAND
  ${CMAKE_CURRENT_SOURCE_DIR}/screenshots-test.sh ${source} ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
set_tests_properties(screenshots_test PROPERTIES
  ENVIRONMENT "PULSOVAR_PROGRAM=$<TARGET_FILE:pulsovar>;PULSOVAR_TAPS=$<TARGET_FILE:x_taps>")

# The release, made and checked for what it holds, and its checks. On a new machine it builds
# wxWidgets for Windows first.
delivery_check(release TIMEOUT 3600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/release-test.sh ${source}
  ${release} SYSTEMS ${release_debian}_build-amd64 ${release_debian}_build-arm64)
set_tests_properties(release PROPERTIES FIXTURES_SETUP release)
release_check(lintian_test FRESH TIMEOUT 900 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/lintian-test.sh
  ${release})
release_check(package_test FRESH TIMEOUT 300 COMMAND
  ${CMAKE_CURRENT_SOURCE_DIR}/package-test.sh ${release} ${source})
release_check(windows_test FRESH DISPLAY TIMEOUT 900 COMMAND
  ${CMAKE_CURRENT_SOURCE_DIR}/windows-test.sh ${release} ${PULSOVAR_WINDOWS_PROBE} ${x_tools})
# The program's own tests built for Windows and run under Wine, against the release's wxWidgets
# for Windows.
release_check(msw_tests TIMEOUT 900 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/msw-tests.sh ${source})
release_check(page_test FRESH TIMEOUT 600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/page-test.py
  ${release} ${CMAKE_CURRENT_BINARY_DIR}/page)

# In systems of their own. Every file built again from a bare system and compared; the released
# packages' autopkgtest in every Debian release they serve, in a bare testbed as Debian's CI
# runs it (the tests' Depends installed by autopkgtest itself); and the arm64 package,
# installable from the archive there and run under qemu-user, with the engine's tests
# cross-built and run the same way.
release_check(rebuild_test TIMEOUT 3600 COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/rebuild-test.sh
  ${release} SYSTEMS ${release_debian}_buildd)
foreach(debian IN LISTS served_debian)
  release_check(autopkgtest_${debian} TIMEOUT 1800 COMMAND ${source}/scripts/debian-check
    autopkgtest ${debian} ${release} SYSTEMS ${debian}_buildd)
  release_check(arm64_${debian} DISPLAY TIMEOUT 1800 COMMAND ${source}/scripts/debian-check arm64
    ${debian} ${release} $<TARGET_FILE:x_taps> SYSTEMS ${debian}_build-arm64)
endforeach()
release_check(piuparts_test TIMEOUT 1800 COMMAND ${source}/scripts/debian-check piuparts
  ${machine_debian} ${release} SYSTEMS ${machine_debian}_piuparts)

# The source package built in the other Debian releases it serves; a fresh minimal system of the
# release other than the machine's, where the program's tests run, then that release's tools
# check the release's files.
foreach(debian IN LISTS served_debian)
  if(NOT debian STREQUAL release_debian)
    release_check(build_${debian} TIMEOUT 3600 COMMAND ${source}/scripts/debian-check build ${debian}
      ${release} ${CMAKE_BINARY_DIR}/release-${debian}
      SYSTEMS ${debian}_build-amd64 ${debian}_build-arm64)
  endif()
  if(NOT debian STREQUAL machine_debian)
    release_check(fresh_${debian} TIMEOUT 3600 COMMAND ${source}/scripts/test-in-debian ${debian}
      ${release} ${PULSOVAR_WINDOWS_PROBE} SYSTEMS ${debian}_fresh)
  endif()
endforeach()

# The system tarballs that sbuild pours into tar through a pipe end where tar stops reading.
get_property(systems GLOBAL PROPERTY PULSOVAR_DEBIAN_SYSTEMS)
list(FILTER systems INCLUDE REGEX "_(buildd|build-amd64|build-arm64)$")
delivery_check(system_tarball_test TIMEOUT 300 COMMAND
  ${CMAKE_CURRENT_SOURCE_DIR}/system-tarball-test.sh ${source} ${systems} SYSTEMS ${systems})

# The longest checks first (CTest starts the costliest first), so that they do not end last.
set_tests_properties(rebuild_test PROPERTIES COST 500)
foreach(debian IN LISTS served_debian)
  set_tests_properties(arm64_${debian} PROPERTIES COST 300)
  if(TEST build_${debian})
    set_tests_properties(build_${debian} PROPERTIES COST 400)
  endif()
  if(TEST fresh_${debian})
    set_tests_properties(fresh_${debian} PROPERTIES COST 900)
  endif()
endforeach()
