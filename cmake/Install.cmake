# `cmake --install` lays the game out like any Linux game: the binary under libexec, the read-only art
# under share, a launcher on the PATH, a desktop entry and an icon.
include(GNUInstallDirs)

set(ORVANE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/orvane64)
set(ORVANE_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/orvane64)

install(TARGETS orvane64 RUNTIME DESTINATION ${ORVANE_LIBEXEC_DIR})
install(DIRECTORY ${ORVANE_RUN_DIR}/images ${ORVANE_RUN_DIR}/meshes ${ORVANE_RUN_DIR}/fonts
        DESTINATION ${ORVANE_SHARE_DIR})

configure_file(${CMAKE_SOURCE_DIR}/scripts/orvane64-launcher.in ${CMAKE_BINARY_DIR}/orvane64-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane64-launcher DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME orvane64)
install(FILES ${CMAKE_SOURCE_DIR}/scripts/orvane64.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ORVANE_RUN_DIR}/icon/orvane64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps
        OPTIONAL)
