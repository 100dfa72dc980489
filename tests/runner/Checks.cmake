# Registers the checks that a folder's control file declares, each a CTest test named as its
# file, run by tests/runner/run-check within its time limit. The control file is written as
# debian/tests/control is, a stanza for each check, and read by the install of packages
# (scripts/lib/packages.sh), the judge of skips (scripts/lib/judge-skips) and the fresh system
# too. A stanza's fields:
#   Tests       the check's file, in the folder: its CTest name
#   Arguments   what it is given, with @source@, @build@, @program@, @x_taps@, @x_drop@,
#               @window_probe@ and @release@ standing for the source tree, the build tree, the
#               program and the drivers built there, and the release made there
#   Depends     the Debian packages it needs (as debian/control writes them)
#   Needs       display: an X server with a window manager of its own (tests/drivers/with-display);
#               release: the release, which the check that Makes it makes first; fuse: /dev/fuse
#               open to the user, else it is skipped, saying why
#   Systems     the Debian systems it starts from, RELEASES/KIND (see tests/delivery/control),
#               made first where they are out of date (tests/runner/with-systems)
#   Makes       release: it makes the release for the others
#   Timeout     its time limit, in seconds, systems included
#   Labels      fresh: it runs in the fresh system too (tests/delivery/fresh-system-test)
#   Cost        how long it takes, against the others: CTest starts the costliest first
#   Skips       the skips allowed for it, one a line: MACHINES [CASE]: WHY, MACHINES being a
#               list of bookworm, trixie, root, user, no-namespaces, or any; CASE a pattern of
#               the name of a case that may skip, none for the whole check
# A stanza with Files instead of Tests declares only what the files it names need (Depends).
#
#   checks(FOLDER)      registers the checks of tests/FOLDER/control, labelled FOLDER

# The Debian releases that the release serves, from the one file that names them, and this
# machine's. What an Arguments or Systems value says of them is read against these.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/lib/debian-releases pulsovar_facts REGEX "^[A-Z_]+=")
foreach(fact IN LISTS pulsovar_facts)
  string(REGEX MATCH "^([A-Z_]+)=\"?([^\"]*)\"?$" matched "${fact}")
  set(PULSOVAR_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
separate_arguments(PULSOVAR_SERVED_DEBIAN)
list(GET PULSOVAR_SERVED_DEBIAN 0 pulsovar_oldest_debian)
file(STRINGS /etc/os-release pulsovar_machine_debian REGEX "^VERSION_CODENAME=")
string(REGEX REPLACE "^VERSION_CODENAME=\"?([^\"]*)\"?$" "\\1" pulsovar_machine_debian
  "${pulsovar_machine_debian}")

# The value of FIELD in STANZA, in VARIABLE (empty where it has none).
function(stanza_field stanza field variable)
  if("\n${stanza}" MATCHES "\n${field}: *([^\n]*)")
    string(STRIP "${CMAKE_MATCH_1}" value)
    set(${variable} "${value}" PARENT_SCOPE)
  else()
    set(${variable} "" PARENT_SCOPE)
  endif()
endfunction()

# The systems RELEASES/KIND... as scripts/lib/debian-system names them, RELEASE/KIND, in
# VARIABLE.
function(resolve_systems systems variable)
  set(resolved)
  string(REPLACE "," ";" systems "${systems}")
  foreach(system IN LISTS systems)
    string(STRIP "${system}" system)
    string(REGEX MATCH "^([a-z]+)/([a-z0-9-]+)$" matched "${system}")
    if(NOT matched)
      message(FATAL_ERROR "Systems: '${system}' is no RELEASES/KIND")
    endif()
    set(kind ${CMAKE_MATCH_2})
    set(releases)
    if(CMAKE_MATCH_1 STREQUAL "oldest")
      set(releases ${pulsovar_oldest_debian})
    elseif(CMAKE_MATCH_1 STREQUAL "each")
      set(releases ${PULSOVAR_SERVED_DEBIAN})
    elseif(CMAKE_MATCH_1 STREQUAL "newer")
      set(releases ${PULSOVAR_SERVED_DEBIAN})
      list(REMOVE_ITEM releases ${pulsovar_oldest_debian})
    elseif(CMAKE_MATCH_1 STREQUAL "machine")
      set(releases ${pulsovar_machine_debian})
    elseif(CMAKE_MATCH_1 STREQUAL "other")
      set(releases ${PULSOVAR_SERVED_DEBIAN})
      list(REMOVE_ITEM releases ${pulsovar_machine_debian})
    else()
      message(FATAL_ERROR "Systems: no releases '${CMAKE_MATCH_1}' in '${system}'")
    endif()
    foreach(release IN LISTS releases)
      list(APPEND resolved ${release}/${kind})
    endforeach()
  endforeach()
  set(${variable} ${resolved} PARENT_SCOPE)
endfunction()

function(checks folder)
  set(here ${PROJECT_SOURCE_DIR}/tests/${folder})
  set(runner ${PROJECT_SOURCE_DIR}/tests/runner)
  file(READ ${here}/control text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${here}/control)
  # Comment lines out, a field's further lines joined to its first, a stanza an item.
  string(REGEX REPLACE "^#[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n#[^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]+" " " text "${text}")
  if(text MATCHES ";")
    message(FATAL_ERROR "tests/${folder}/control holds a ';', which CMake would take for a split")
  endif()
  string(REGEX REPLACE "\n\n+" ";" stanzas "${text}")

  # What the placeholders of Arguments stand for.
  set(source ${PROJECT_SOURCE_DIR})
  set(build ${PROJECT_BINARY_DIR})
  set(release ${PROJECT_BINARY_DIR}/release)
  set(program $<TARGET_FILE:pulsovar>)
  set(x_taps $<TARGET_FILE:x_taps>)
  set(x_drop $<TARGET_FILE:x_drop>)
  set(window_probe ${PROJECT_BINARY_DIR}/tests/drivers/window_probe.exe)

  foreach(stanza IN LISTS stanzas)
    stanza_field("${stanza}" Tests name)
    if(NOT name)
      continue()
    endif()
    if(NOT EXISTS ${here}/${name})
      message(FATAL_ERROR "tests/${folder}/control declares ${name}, which is not there")
    endif()
    foreach(field Arguments Needs Systems Makes Timeout Labels Cost)
      stanza_field("${stanza}" ${field} ${field})
    endforeach()
    if(NOT Timeout MATCHES "^[0-9]+$")
      message(FATAL_ERROR "tests/${folder}/control: ${name} has no Timeout in seconds")
    endif()
    string(CONFIGURE "${Arguments}" Arguments @ONLY)
    separate_arguments(Arguments UNIX_COMMAND "${Arguments}")
    string(REPLACE "," ";" Needs "${Needs}")
    string(REPLACE " " "" Needs "${Needs}")

    set(command ${here}/${name} ${Arguments})
    if("display" IN_LIST Needs)
      list(PREPEND command ${PROJECT_SOURCE_DIR}/tests/drivers/with-display)
    endif()
    set(run_check ${runner}/run-check)
    if("fuse" IN_LIST Needs)
      list(APPEND run_check --needs fuse)
    endif()
    if(Systems)
      # (Debian's tools map the user's subordinate ids themselves.)
      resolve_systems("${Systems}" systems)
      list(JOIN systems "," systems)
      list(APPEND run_check --tools)
      list(PREPEND command ${runner}/with-systems ${systems})
    endif()
    add_test(NAME ${name} COMMAND ${run_check} ${Timeout} ${command})

    # (CTest's own limit only backs run-check's, which gives a check 10 s to end once told to.)
    math(EXPR ctest_timeout "${Timeout} + 30")
    string(REPLACE "," ";" Labels "${Labels}")
    string(REPLACE " " "" Labels "${Labels}")
    set_tests_properties(${name} PROPERTIES LABELS "${folder};${Labels}" SKIP_RETURN_CODE 77
      TIMEOUT ${ctest_timeout})
    if(Cost)
      set_tests_properties(${name} PROPERTIES COST ${Cost})
    endif()
    if(Makes STREQUAL "release")
      set_tests_properties(${name} PROPERTIES FIXTURES_SETUP release)
    endif()
    if("release" IN_LIST Needs)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED release)
    endif()
    if(PULSOVAR_SANITIZE AND folder STREQUAL "runs")
      # (As for the window tests: the toolkit's caches for the life of the process are no leaks.)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
    endif()
  endforeach()
endfunction()
