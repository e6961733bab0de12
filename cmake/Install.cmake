# `cmake --install` lays the game out like any Linux game: the binary under libexec, the read-only art
# under share, a launcher on the PATH, a desktop entry and an icon.
include(GNUInstallDirs)

set(ORVANE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/orvane64)
set(ORVANE_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/orvane64)
set(ORVANE_ICON_DIR ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)

install(TARGETS orvane64 RUNTIME DESTINATION ${ORVANE_LIBEXEC_DIR})
install(DIRECTORY ${ORVANE_RUN_DIR}/images ${ORVANE_RUN_DIR}/meshes ${ORVANE_RUN_DIR}/fonts ${ORVANE_RUN_DIR}/sounds
        DESTINATION ${ORVANE_SHARE_DIR})
install(FILES ${ORVANE_RUN_DIR}/icon/orvane64.png DESTINATION ${ORVANE_ICON_DIR})

# The launcher finds the binary and the art relative to itself, so the installed tree works under
# whatever prefix it is installed into (`--prefix`, DESTDIR staging) and after being moved.
file(RELATIVE_PATH ORVANE_BIN_TO_SHARE ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ORVANE_SHARE_DIR})
file(RELATIVE_PATH ORVANE_BIN_TO_LIBEXEC ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${ORVANE_LIBEXEC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/scripts/orvane64-launcher.in ${CMAKE_BINARY_DIR}/orvane64-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane64-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME orvane64)

# A desktop entry names the launcher and the icon by full path (a prefix off the PATH or outside the
# icon theme's folders still works); the prefix is known only when installing.
install(CODE "
  set(ORVANE_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/orvane64\")
  set(ORVANE_ICON \"\${CMAKE_INSTALL_PREFIX}/${ORVANE_ICON_DIR}/orvane64.png\")
  configure_file(\"${CMAKE_SOURCE_DIR}/scripts/orvane64.desktop\" \"${CMAKE_BINARY_DIR}/orvane64.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/orvane64.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
