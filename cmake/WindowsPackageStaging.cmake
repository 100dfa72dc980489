# Run by CPack on the staged files, before they are packed: the installer and the zip record
# each file's time and the zip its mode, which would otherwise be the build's time and follow
# the builder's umask. Every file and folder gets the time SOURCE_DATE_EPOCH gives (the release's
# date; scripts/build-windows sets it) and modes that do not depend on the umask.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(STATUS "SOURCE_DATE_EPOCH not set: the packed files keep the build's times")
  return()
endif()
if(NOT IS_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}")
  message(FATAL_ERROR "CPack named no staging folder (CPACK_TEMPORARY_DIRECTORY)")
endif()
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${CPACK_TEMPORARY_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY)
