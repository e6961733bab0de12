# `cmake --install` lays the game out as Debian lays out games: the launcher in games/ (on Debian's
# PATH, also under /usr/local), the binary under libexec, the read-only art under share/games, a
# desktop entry, icons at every size menus ask for, a manual page and the copyright file.
include(GNUInstallDirs)

set(ORVANE_GAMES_DIR games)
set(ORVANE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/games/orvane64)
set(ORVANE_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/orvane64)
set(ORVANE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orvane64)
set(ORVANE_HICOLOR_SIZES 16 32 48 64 128 256)

install(TARGETS orvane64 RUNTIME DESTINATION ${ORVANE_LIBEXEC_DIR})
# A stripped install (the package) also drops the compiler's .comment and the .note section, as
# Debian's own strip does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ORVANE_LIBEXEC_DIR}/orvane64\" COMMAND_ERROR_IS_FATAL ANY)
  endif()
")
install(DIRECTORY ${ORVANE_RUN_DIR}/images ${ORVANE_RUN_DIR}/meshes ${ORVANE_RUN_DIR}/fonts ${ORVANE_RUN_DIR}/sounds
        DESTINATION ${ORVANE_SHARE_DIR})
# The window icon the game loads.
install(FILES ${ORVANE_RUN_DIR}/icon/orvane64.png DESTINATION ${ORVANE_SHARE_DIR}/icon)
foreach(size ${ORVANE_HICOLOR_SIZES})
  install(FILES ${ORVANE_RUN_DIR}/icon/orvane64-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orvane64.png)
endforeach()

# The launcher finds the binary and the art relative to itself, so the installed tree works under
# whatever prefix it is installed into (`--prefix`, DESTDIR staging) and after being moved.
file(RELATIVE_PATH ORVANE_BIN_TO_SHARE ${CMAKE_INSTALL_PREFIX}/${ORVANE_GAMES_DIR} ${CMAKE_INSTALL_PREFIX}/${ORVANE_SHARE_DIR})
file(RELATIVE_PATH ORVANE_BIN_TO_LIBEXEC ${CMAKE_INSTALL_PREFIX}/${ORVANE_GAMES_DIR} ${CMAKE_INSTALL_PREFIX}/${ORVANE_LIBEXEC_DIR})
configure_file(${CMAKE_SOURCE_DIR}/scripts/orvane64-launcher.in ${CMAKE_BINARY_DIR}/orvane64-launcher @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane64-launcher DESTINATION ${ORVANE_GAMES_DIR} RENAME orvane64)

# A desktop entry names the launcher by full path (a prefix off the PATH still works); the icon by
# name where the icon theme looks (/usr, /usr/local), so each menu takes the size it draws, and by
# full path elsewhere. The prefix is known only when installing.
install(CODE "
  set(ORVANE_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${ORVANE_GAMES_DIR}/orvane64\")
  if(CMAKE_INSTALL_PREFIX MATCHES \"^/usr(/local)?/?$\")
    set(ORVANE_ICON orvane64)
  else()
    set(ORVANE_ICON \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/orvane64.png\")
  endif()
  configure_file(\"${CMAKE_SOURCE_DIR}/scripts/orvane64.desktop\" \"${CMAKE_BINARY_DIR}/orvane64.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/orvane64.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The manual page carries the project's version, which comes from the Debian changelog; both are
# gzipped with no name or time stamp, so the same sources give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(ORVANE_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/orvane64.6.in ${ORVANE_DOC_BUILD_DIR}/orvane64.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/debian/changelog ${ORVANE_DOC_BUILD_DIR}/changelog COPYONLY)
set(ORVANE_GZIPPED_DOCS)
foreach(doc orvane64.6 changelog)
  add_custom_command(OUTPUT ${ORVANE_DOC_BUILD_DIR}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9nkf ${ORVANE_DOC_BUILD_DIR}/${doc}
    DEPENDS ${ORVANE_DOC_BUILD_DIR}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM)
  list(APPEND ORVANE_GZIPPED_DOCS ${ORVANE_DOC_BUILD_DIR}/${doc}.gz)
endforeach()
add_custom_target(gzipped_docs ALL DEPENDS ${ORVANE_GZIPPED_DOCS})
install(FILES ${ORVANE_DOC_BUILD_DIR}/orvane64.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${ORVANE_DOC_BUILD_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/debian/copyright DESTINATION ${ORVANE_DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/orvane64-lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orvane64)

# The AppStream metainfo software centres list the game from, with the release of the changelog's
# newest entry: its version and the date of its trailer line (" -- name <mail>  Sat, 26 Dec 2026 ...").
set(ORVANE_APPSTREAM_ID org.example.orvane64)
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog ORVANE_CHANGELOG_TRAILERS REGEX "^ -- ")
list(GET ORVANE_CHANGELOG_TRAILERS 0 trailer)
if(NOT trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "debian/changelog's newest entry has no date: ${trailer}")
endif()
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(numbers 01 02 03 04 05 06 07 08 09 10 11 12)
list(FIND months ${CMAKE_MATCH_2} month)
list(GET numbers ${month} month)
set(day 0${CMAKE_MATCH_1})
string(REGEX REPLACE "^0*([0-9][0-9])$" "\\1" day ${day})
set(ORVANE_RELEASE_DATE ${year}-${month}-${day})
configure_file(${CMAKE_SOURCE_DIR}/packaging/${ORVANE_APPSTREAM_ID}.metainfo.xml.in
               ${ORVANE_DOC_BUILD_DIR}/${ORVANE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${ORVANE_DOC_BUILD_DIR}/${ORVANE_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
