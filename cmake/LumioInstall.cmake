# cmake --install: the programs (lumio's helper programs in libexec/lumio, see apps/cli), the desktop
# entries of both editors and their icon, the MIME type of program files (.zt5), so a file manager opens
# them with the editor, a man page for each program and bash completion for lumio. Included at the end
# of the top-level CMakeLists, after every program target exists.
include(GNUInstallDirs)

foreach(program lumio-editor lumio-editor-classic)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

if(NOT UNIX OR APPLE)
  return()
endif()

set(LUMIO_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
install(FILES ${LUMIO_DATA_DIR}/lumio.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME lumio)

# The man pages, with the version filled in and compressed as Debian keeps them.
find_program(LUMIO_GZIP gzip)
set(LUMIO_MAN_PAGES)
foreach(program lumio lumio-board-sim lumio-editor lumio-editor-classic)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(VERSION ${PROJECT_VERSION})
  set(page ${PROJECT_BINARY_DIR}/docs/man/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${page} @ONLY)
  if(LUMIO_GZIP)
    add_custom_command(OUTPUT ${page}.gz
                       COMMAND ${LUMIO_GZIP} -9nkf ${page}
                       DEPENDS ${page}
                       COMMENT "Compressing the man page of ${program}"
                       VERBATIM)
    set(page ${page}.gz)
  endif()
  list(APPEND LUMIO_MAN_PAGES ${page})
endforeach()
add_custom_target(lumio_man_pages ALL DEPENDS ${LUMIO_MAN_PAGES})
install(FILES ${LUMIO_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET lumio-editor)
  install(FILES ${LUMIO_DATA_DIR}/lumio-editor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  if(TARGET lumio-editor-classic)
    install(FILES ${LUMIO_DATA_DIR}/lumio-editor-classic.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
  install(FILES ${LUMIO_DATA_DIR}/lumio-zt5.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${LUMIO_DATA_DIR}/lumio-editor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${LUMIO_DATA_DIR}/lumio-editor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
          RENAME application-x-lumio-program.svg)
  # Refresh the desktop's caches when installing straight into a live system (not when staging with
  # DESTDIR, as a package build does: the package system's own triggers do it on installation).
  install(CODE "
    if(NOT \"\$ENV{DESTDIR}\")
      find_program(LUMIO_UPDATE_MIME update-mime-database)
      find_program(LUMIO_UPDATE_DESKTOP update-desktop-database)
      if(LUMIO_UPDATE_MIME)
        execute_process(COMMAND \${LUMIO_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/mime\" OUTPUT_QUIET ERROR_QUIET)
      endif()
      if(LUMIO_UPDATE_DESKTOP)
        execute_process(COMMAND \${LUMIO_UPDATE_DESKTOP} \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" OUTPUT_QUIET ERROR_QUIET)
      endif()
    endif()
  ")
endif()
