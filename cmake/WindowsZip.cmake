# Makes the Windows zip from the build folder BUILD_DIR: the installed folder ZIP_NAME (the
# program, its licence and the notices) with every file's time at SOURCE_DATE_EPOCH and modes
# that do not follow the umask, packed in the order of the files' names, whatever order the file
# system lists them in. scripts/build-windows runs it after CPack.
#
#   cmake -DBUILD_DIR=... -DZIP_NAME=... -P WindowsZip.cmake
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: the zip would record the build's times")
endif()
set(stage ${BUILD_DIR}/zip-stage)
file(REMOVE_RECURSE ${stage})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage}/${ZIP_NAME}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND chmod -R u=rwX,go=rX ${stage} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find ${stage} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY)
# Files only: a folder given to the archiver would be walked in the file system's order.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT files)
list(JOIN files "\n" file_list)
file(WRITE ${BUILD_DIR}/zip-files.txt "${file_list}\n")
file(REMOVE ${BUILD_DIR}/${ZIP_NAME}.zip)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${BUILD_DIR}/${ZIP_NAME}.zip --format=zip
  --files-from=${BUILD_DIR}/zip-files.txt WORKING_DIRECTORY ${stage} COMMAND_ERROR_IS_FATAL ANY)
