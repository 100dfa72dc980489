# The program's own tests built for Windows, against wxMSW, and run under Wine on a private X
# server each, as wxWidgets tests its own Windows port: the engine's tests and the window tests
# that are not GTK's own (the frame, tapping, the press timing, the face finder, the drop target,
# the About box, the texts that the checks find the windows by, the readout in an LCD face).
# `ctest -L msw` in the tree runs them alone.
# (Included by tests/CMakeLists.txt when cross-building for Windows.)

# GoogleTest, built from Debian's own source (the googletest package) by this tree's compiler.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
add_subdirectory(/usr/src/googletest ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set(CMAKE_COMPILE_WARNING_AS_ERROR ${PULSOVAR_WERROR})

include(GoogleTest)

# Under Wine, each test runs in a copy of a Wine prefix that the build makes once (again when
# Wine changes) and keeps in the tree (windows/wine-run), and each window test on an X server of
# its own with a window manager. Listing a program's tests, as CTest does once it is built, runs
# it there too.
set(wine_run ${CMAKE_CURRENT_SOURCE_DIR}/windows/wine-run)
set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine-prefix)
find_program(WINE_SERVER wineserver REQUIRED)
file(REAL_PATH ${WINE_SERVER} wine_server)
add_custom_command(OUTPUT ${wine_prefix}/.made COMMAND ${wine_run} make ${wine_prefix}
  DEPENDS ${wine_run} ${wine_server} VERBATIM)
add_custom_target(wine_prefix DEPENDS ${wine_prefix}/.made)

# The tests of a test program run under Wine, each a CTest test of its own, with the labels
# given, in the environment given, each after the fixtures named; the program needs no DLL
# beside the system's, as the program itself.
#   wine_tests(TARGET LABELS [FILTER GTEST_FILTER] [ENVIRONMENT VARIABLE=VALUE...]
#              [FIXTURES NAME...])
function(wine_tests target labels)
  cmake_parse_arguments(WINE "" "FILTER" "ENVIRONMENT;FIXTURES" ${ARGN})
  target_link_options(${target} PRIVATE -static)
  # (The window tests each on an X server of their own.)
  set(emulator ${wine_run} ${wine_prefix})
  if("gui" IN_LIST labels)
    list(PREPEND emulator ${CMAKE_CURRENT_SOURCE_DIR}/with-display)
  endif()
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${emulator}")
  add_dependencies(${target} wine_prefix)
  set(fixtures)
  if(WINE_FIXTURES)
    set(fixtures FIXTURES_REQUIRED "${WINE_FIXTURES}")
  endif()
  set(filter)
  if(WINE_FILTER)
    set(filter TEST_FILTER ${WINE_FILTER})
  endif()
  gtest_discover_tests(${target} ${filter} TEST_LIST ${target}_listed
    DISCOVERY_TIMEOUT 120 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 ${fixtures})
  listed_tests_property(${target}_listed LABELS ${labels})
  if(WINE_ENVIRONMENT)
    listed_tests_property(${target}_listed ENVIRONMENT ${WINE_ENVIRONMENT})
  endif()
endfunction()

add_executable(engine_tests TapRecorderTest.cpp)
target_link_libraries(engine_tests PRIVATE pulsovar_engine gtest gtest_main)
wine_tests(engine_tests "msw;engine")

if(NOT TARGET pulsovar_ui OR NOT PULSOVAR_DESKTOP_TESTS)
  return()
endif()

# What Wine cannot do as Windows does, test by test, with what it does wrong. The list is
# handed to the window tests as GoogleTest's negative filter.
set(wine_cannot
)
list(JOIN wine_cannot ":" wine_exclusions)
set(wine_filter)
if(wine_exclusions)
  set(wine_filter FILTER -${wine_exclusions})
endif()

add_executable(gui_tests ${PULSOVAR_WINDOW_TEST_SOURCES} windows/LibraryTexts.rc)
target_link_libraries(gui_tests PRIVATE pulsovar_ui gtest)
target_include_directories(gui_tests PRIVATE ${CMAKE_BINARY_DIR}/generated)
# The file of the texts that the shell checks find the windows by, as Wine names a file of the
# machine's own (Windows takes the forward slashes as they are).
target_compile_definitions(gui_tests PRIVATE PULSOVAR_WINDOW_TEXTS="Z:${PULSOVAR_WINDOW_TEXTS}")
# Wine gives Windows programs the user's locale from LC_ALL: one that writes decimals with a
# comma, which the readouts must not take up.
wine_tests(gui_tests "msw;gui" ${wine_filter}
  ENVIRONMENT LC_ALL=fr_FR.UTF-8 PULSOVAR_TEST_LOCALE=fr-FR)

# The LCD face, added to the test program's process alone (its path as Wine names a file of
# the machine's own).
set(test_fonts ${CMAKE_CURRENT_BINARY_DIR}/test-fonts)
add_test(NAME lcd_font_setup COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/make-test-font.py ${test_fonts})
set_tests_properties(lcd_font_setup PROPERTIES FIXTURES_SETUP lcd_font LABELS msw TIMEOUT 60)
add_executable(readout_face_tests ${PULSOVAR_READOUT_FACE_TEST_SOURCES})
target_link_libraries(readout_face_tests PRIVATE pulsovar_ui gtest)
string(REPLACE "/" "\\" wine_font_path "Z:${test_fonts}/lcd-test.ttf")
wine_tests(readout_face_tests "msw;gui" FIXTURES lcd_font
  ENVIRONMENT PULSOVAR_TEST_FONT=${wine_font_path})
