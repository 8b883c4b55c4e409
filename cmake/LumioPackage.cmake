# The Debian package, made by CPack from an installed build (scripts/package): lumio_<version>_<arch>.deb
# with the four programs, lumio's helper programs, the desktop entries, MIME type and icon, the man
# pages and bash completion. Its dependencies come from the programs' shared libraries
# (dpkg-shlibdeps), and from what the programs load at run time beyond them.
if(NOT UNIX OR APPLE)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Lumio editor maintainers <maintainers@lumio.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming editor for Lumio relay and IO controller boards")
# The long description, under the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Write the rule programs of Lumio boards (conditions, then actions; a main
program, 100 functions and 100 threads; user names for variables), keep them
in .zt5 program files and .hs5 block files, and read them from or write them
to a board over a serial port or TCP.

The package holds the editor (lumio-editor), the editor of the earlier board
generation (lumio-editor-classic), the command-line tool lumio for scripts and
production lines, and the board simulator lumio-board-sim.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Installed under /usr whatever the build's own prefix; the install rules see DESTDIR set, as for any
# staged install (cmake/LumioInstall.cmake).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no shared library names them: the platform plugins of the windows. The
# Chinese font draws lumio pdf's pages and the translations put Qt's own dialogs into Chinese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-microhei, qt6-translations-l10n")
# Quick to make and to unpack; every dpkg reads it.
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
include(CPack)
