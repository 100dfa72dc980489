# The Linux program built with Debian's hardening flags, as Debian builds its own packages: stack
# protector, fortified functions, format checks, full RELRO with immediate binding, and PIE (the
# compiler's default there). The flags come from dpkg-buildflags, so that they follow what the
# release asks for; only the hardening ones are taken, not its optimisation and debug flags,
# which the build type sets. Fortified functions need the optimiser: not in a Debug build.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux" OR CMAKE_CROSSCOMPILING OR PULSOVAR_SANITIZE)
  return()
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: built without Debian's hardening flags")
  return()
endif()

function(pulsovar_hardening_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|f(file|debug|macro)-prefix-map=.*)$")
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER flags EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  list(JOIN flags " " flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

pulsovar_hardening_flags(CPPFLAGS hardening_cppflags)
pulsovar_hardening_flags(CXXFLAGS hardening_cxxflags)
pulsovar_hardening_flags(LDFLAGS hardening_ldflags)
string(APPEND CMAKE_CXX_FLAGS " ${hardening_cppflags} ${hardening_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${hardening_ldflags}")
message(STATUS "Debian's hardening flags: ${hardening_cppflags} ${hardening_cxxflags} ${hardening_ldflags}")
