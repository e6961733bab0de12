# The missing-art cases (EveryArtFile/MissingAsset, one per art file) cost a process and a GL window
# each when ctest runs them one by one, more than the play-through itself. Instead one process per
# art folder plays them all in turn (a fixture), and each file is still a test of its own in the
# report, which reads its case's result from that run's log.
#
#   cmake -DMODE=run -DPROGRAM=<test_acceptance> -DFOLDER=<images> -DLOG=<file> -P MissingArt.cmake
#   cmake -DMODE=check -DCASE=<gtest case> -DLOG=<file> -P MissingArt.cmake
#   MODE register, included by ctest with CMAKE, PROGRAM, RUN_DIR, LOG_DIR and ENVIRONMENT set
set(prefix "EveryArtFile/MissingAsset.")

if(MODE STREQUAL "run")
  # Always succeeds once the log is written: the cases pass or fail on their own.
  execute_process(COMMAND ${PROGRAM} --gtest_filter=${prefix}*/${FOLDER}_* --gtest_color=no
    OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}.stderr RESULT_VARIABLE result)
  message(STATUS "the ${FOLDER} folder's cases ran (exit status ${result}); each case reports its own")
elseif(MODE STREQUAL "check")
  if(NOT EXISTS ${LOG})
    message(FATAL_ERROR "no log ${LOG}: the folder's run did not start")
  endif()
  file(READ ${LOG} log)
  string(FIND "${log}" "[ RUN      ] ${CASE}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "${CASE} never ran: the folder's run ended before it (see ${LOG} and ${LOG}.stderr)")
  endif()
  string(SUBSTRING "${log}" ${start} -1 section)
  string(LENGTH "[ RUN      ] ${CASE}\n" skip)
  string(SUBSTRING "${section}" ${skip} -1 rest)
  string(FIND "${rest}" "[ RUN      ] " next)
  if(NOT next EQUAL -1)
    math(EXPR length "${skip} + ${next}")
    string(SUBSTRING "${section}" 0 ${length} section)
  endif()
  message("${section}")
  string(FIND "${section}" "[       OK ] ${CASE} (" passed)
  if(passed EQUAL -1)
    message(FATAL_ERROR "${CASE} did not pass")
  endif()
elseif(MODE STREQUAL "register")
  execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_filter=${prefix}*
    WORKING_DIRECTORY ${RUN_DIR} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(WARNING "could not list the missing-art cases: ${listing}")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  set(folders)
  foreach(line ${lines})
    if(line MATCHES "^  PlayThroughRunsAndWarnsOnce/(([a-z0-9]+)_[A-Za-z0-9_]+)")
      set(param PlayThroughRunsAndWarnsOnce/${CMAKE_MATCH_1})
      set(folder ${CMAKE_MATCH_2})
      list(FIND folders ${folder} known)
      if(known EQUAL -1)
        list(APPEND folders ${folder})
        add_test("EveryArtFile.${folder}" ${CMAKE} -DMODE=run -DPROGRAM=${PROGRAM} -DFOLDER=${folder}
          -DLOG=${LOG_DIR}/${folder}.log -P ${CMAKE_CURRENT_LIST_FILE})
        set_tests_properties("EveryArtFile.${folder}" PROPERTIES WORKING_DIRECTORY ${RUN_DIR} TIMEOUT 1800
          FIXTURES_SETUP missing_art_${folder} ENVIRONMENT "${ENVIRONMENT}")
      endif()
      add_test("${prefix}${param}" ${CMAKE} -DMODE=check -DCASE=${prefix}${param}
        -DLOG=${LOG_DIR}/${folder}.log -P ${CMAKE_CURRENT_LIST_FILE})
      set_tests_properties("${prefix}${param}" PROPERTIES FIXTURES_REQUIRED missing_art_${folder})
    endif()
  endforeach()
endif()
