# The Windows program handed out two ways: a 64-bit installer (64-bit Windows has no need of the
# 32-bit stub, and some systems cannot run it) that installs Program Files\Pulsovar with a Start
# menu shortcut and an entry in the installed programs, and the same folder in a zip, for those
# who want no installer. Both come out the same, byte for byte, from the same source: see
# WindowsPackageStaging.cmake, and below for the order of the files they pack.
set(CPACK_PACKAGE_NAME pulsovar)
set(CPACK_PACKAGE_VENDOR "${PULSOVAR_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tap tempo meter for musicians and DJs")
set(CPACK_PACKAGE_HOMEPAGE_URL "http://pulsovar.example.org/?page=pulsovar")
set(CPACK_STRIP_FILES ON)
set(CPACK_VERBATIM_VARIABLES ON) # the values below are written as they are meant
# The zip is made by WindowsZip.cmake: CPack's own packs the files in the order the file system
# lists them, which differs from one file system to another.
set(CPACK_GENERATOR NSIS)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageStaging.cmake)

set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
# The files that the installer packs and the uninstaller deletes, named one by one in the order
# of their names, where CPack would walk the folder in the order the file system lists it.
set(CPACK_NSIS_FULL_INSTALL "")
set(CPACK_NSIS_DELETE_FILES "")
foreach(file IN LISTS windows_packed_files)
  string(APPEND CPACK_NSIS_FULL_INSTALL "File \"\${INST_DIR}\\${file}\"\n  ")
  string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${file}\"\n")
endforeach()
set(CPACK_PACKAGE_INSTALL_DIRECTORY Pulsovar)
# Without the version, so that a later version replaces the entry.
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Pulsovar)
# The entry's size in the installed programs, in KiB: the size of what the installer puts there.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SectionGetSize 0 $0\nWriteRegDWORD SHCTX \
\"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}\" \
\"EstimatedSize\" $0")
set(CPACK_PACKAGE_EXECUTABLES pulsovar Pulsovar)
# The help file beside it in the Start menu, named in both languages, as the file itself speaks.
set(CPACK_NSIS_MENU_LINKS aide-help.html "Pulsovar - aide, help")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# The installer records no file times: CPack writes one of the files it packs (the options
# page's) at packing time. The installed files get the time they are installed at.
set(CPACK_NSIS_DEFINES "  Target amd64-unicode\n  SetDateSave off")
set(CPACK_NSIS_DISPLAY_NAME Pulsovar)
set(CPACK_NSIS_PACKAGE_NAME Pulsovar)
set(CPACK_NSIS_INSTALLED_ICON_NAME pulsovar.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_SOURCE_DIR}/resources/pulsovar.ico)
set(CPACK_NSIS_MUI_UNIICON ${CMAKE_SOURCE_DIR}/resources/pulsovar.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${CPACK_PACKAGE_HOMEPAGE_URL})
# The licence is shown before installing, as a page that informs: the GPL asks for no
# acceptance, so the page goes on with "Next" ("Suivant") and says so, in the installer's
# language, instead of asking to agree.
set(CPACK_RESOURCE_FILE_LICENSE ${windows_texts}/LICENSE.txt)
set(CPACK_NSIS_LICENSE_PAGE "!define MUI_LICENSEPAGE_BUTTON $(^NextBtn)
  !define MUI_LICENSEPAGE_TEXT_BOTTOM $(^ClickNext)
  !insertmacro MUI_PAGE_LICENSE \"${CPACK_RESOURCE_FILE_LICENSE}\"")
include(CPack)
