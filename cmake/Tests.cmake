enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)

# OpenAL Soft's null output: tests get an audio device that mixes into nothing, where a machine
# without a sound card would print the no-device warning into every test that counts warnings.
# The audio tests choose their own output.
set(ORVANE_TEST_AUDIO ALSOFT_DRIVERS=null)

# One test program per source folder; each test runs in its own process from the run directory.
foreach(dir platform core ui screens world scene ingame assets acceptance lowmemory)
  file(GLOB dir_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  add_executable(test_${dir} ${dir_tests} ${TEST_SUPPORT_SOURCES})
  target_include_directories(test_${dir} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${dir} PRIVATE orvane_game platform_testing GTest::gtest)
  target_compile_options(test_${dir} PRIVATE ${ORVANE_WARNINGS})
  add_dependencies(test_${dir} assets)
  # The missing-art cases run one process per art folder: see cmake/MissingArt.cmake.
  set(filter "*")
  if(dir STREQUAL "acceptance")
    set(filter "-EveryArtFile/MissingAsset.*")
  endif()
  gtest_discover_tests(test_${dir}
    WORKING_DIRECTORY ${ORVANE_RUN_DIR}
    NO_PRETTY_VALUES
    TEST_FILTER ${filter}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 ENVIRONMENT ${ORVANE_TEST_AUDIO})
endforeach()
# Registered when ctest starts, from the cases the acceptance program lists in the run directory.
set(MISSING_ART_TESTS ${CMAKE_BINARY_DIR}/missing_art_tests.cmake)
file(GENERATE OUTPUT ${MISSING_ART_TESTS} CONTENT "set(MODE register)
set(CMAKE [==[${CMAKE_COMMAND}]==])
set(PROGRAM [==[$<TARGET_FILE:test_acceptance>]==])
set(RUN_DIR [==[${ORVANE_RUN_DIR}]==])
set(LOG_DIR [==[${CMAKE_BINARY_DIR}/missing-art]==])
set(ENVIRONMENT [==[${ORVANE_TEST_AUDIO}]==])
file(MAKE_DIRECTORY \${LOG_DIR})
include([==[${CMAKE_SOURCE_DIR}/cmake/MissingArt.cmake]==])
")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${MISSING_ART_TESTS})

# The file formats' tests link the formats library alone, as the fuzz targets do: no window.
file(GLOB FORMAT_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/formats/*.cpp)
add_executable(test_formats ${FORMAT_TESTS} ${CMAKE_SOURCE_DIR}/tests/support/GifFrames.cpp)
target_include_directories(test_formats PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(test_formats PRIVATE platform_formats GTest::gtest_main)
target_compile_options(test_formats PRIVATE ${ORVANE_WARNINGS})
gtest_discover_tests(test_formats WORKING_DIRECTORY ${ORVANE_RUN_DIR} NO_PRETTY_VALUES DISCOVERY_TIMEOUT 60
  PROPERTIES TIMEOUT 300)

# The browser's rand(), checked against the desktop's C library.
target_sources(test_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/backend/web/AdditiveFeedbackRandom.cpp)

# The sound tests bake a few sources again to compare the bytes.
target_compile_definitions(test_assets PRIVATE ORVANE_SYNTHC="$<TARGET_FILE:asset_synthc>"
  ORVANE_SOUND_SOURCES="${CMAKE_SOURCE_DIR}/assets/sounds")
add_dependencies(test_assets asset_synthc)

# The browser's OGG decoder, built here with the sanitizers, for the inputs that broke stb_vorbis.
add_executable(test_platform_web ${CMAKE_SOURCE_DIR}/tests/platform_web/VorbisStreamStbTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/HostileFiles.cpp ${CMAKE_SOURCE_DIR}/src/platform/formats/web/VorbisStreamStb.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/formats/web/StbVorbisImplementation.cpp)
target_include_directories(test_platform_web PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src/platform)
target_include_directories(test_platform_web SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(test_platform_web PRIVATE GTest::gtest GTest::gtest_main nlohmann_json::nlohmann_json)
target_compile_options(test_platform_web PRIVATE ${ORVANE_WARNINGS})
target_compile_definitions(test_platform_web PRIVATE ORVANE_SOUND_SEEDS="${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/sound"
  ORVANE_RUN_DIR="${ORVANE_RUN_DIR}")
add_dependencies(test_platform_web assets)
gtest_discover_tests(test_platform_web DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# Damaged copies of the pixel font and of DejaVu Sans (for its composite glyphs; the test set-up
# installs fonts-dejavu-core), one field changed in each, that the font loader's regression cases
# load from ../damaged-fonts.
add_executable(make_damaged_fonts ${CMAKE_SOURCE_DIR}/tests/regressions/make_damaged_fonts.cpp)
target_compile_options(make_damaged_fonts PRIVATE ${ORVANE_WARNINGS})
set(DAMAGED_FONTS_DIR ${CMAKE_BINARY_DIR}/damaged-fonts)
set(COMPOSITE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
add_custom_command(OUTPUT ${DAMAGED_FONTS_DIR}/made
  COMMAND make_damaged_fonts ${FONT_OUT} ${COMPOSITE_FONT} ${DAMAGED_FONTS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${DAMAGED_FONTS_DIR}/made
  DEPENDS make_damaged_fonts ${FONT_OUT} ${COMPOSITE_FONT}
  COMMENT "Damaging copies of the pixel font"
  VERBATIM)
add_custom_target(damaged_fonts DEPENDS ${DAMAGED_FONTS_DIR}/made)
add_dependencies(damaged_fonts assets)
add_dependencies(test_platform damaged_fonts)
# Inputs that broke an earlier OGG decoder, kept as fuzz seeds and loaded again by the audio tests.
target_compile_definitions(test_platform PRIVATE ORVANE_SOUND_SEEDS="${CMAKE_SOURCE_DIR}/tests/fuzz/seeds/sound")

# End-to-end scripts drive the real binary under their own X server. They wait on what the game
# shows, so the limit only stops a hang; on two loaded cores the longest takes several minutes.
file(GLOB E2E_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.sh)
set(display_base 70)
foreach(script ${E2E_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME e2e.${name} COMMAND bash ${script} WORKING_DIRECTORY ${ORVANE_RUN_DIR})
  set_tests_properties(e2e.${name} PROPERTIES
    TIMEOUT 1200
    ENVIRONMENT "${ORVANE_TEST_AUDIO};ORVANE64_BIN=$<TARGET_FILE:orvane64>;E2E_DISPLAY_BASE=${display_base};ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  math(EXPR display_base "${display_base} + 3")
endforeach()

# Checks of the source tree's layout, run from the source folder.
file(GLOB LAYOUT_SCRIPTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/layout/*.sh)
foreach(script ${LAYOUT_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  add_test(NAME layout.${name} COMMAND bash ${script} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(layout.${name} PROPERTIES ENVIRONMENT "ORVANE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endforeach()

# A short run of every fuzz target: the clang build in build-fuzz first (a fixture, so
# `ctest -R fuzz.font` builds it too), then a minute of each target, failing on any finding.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
add_test(NAME fuzz.build COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh build)
set_tests_properties(fuzz.build PROPERTIES FIXTURES_SETUP fuzz_build TIMEOUT 1800)
add_test(NAME fuzz.links COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh links)
set_tests_properties(fuzz.links PROPERTIES FIXTURES_REQUIRED fuzz_build)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(program ${source} NAME_WE)
  string(REGEX REPLACE "^fuzz_" "" name ${program})
  add_test(NAME fuzz.${name} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/fuzz.sh run ${name} 60)
  set_tests_properties(fuzz.${name} PROPERTIES FIXTURES_REQUIRED fuzz_build TIMEOUT 600)
endforeach()
# The browser version, tested in headless Chromium against the canvas the desktop game draws.
set(ORVANE_WEB_SITE ${CMAKE_SOURCE_DIR}/build-web/site CACHE PATH "Site folder of the browser build (./test.sh builds it)")
add_executable(web_reference_canvas ${CMAKE_SOURCE_DIR}/tests/web/ReferenceCanvas.cpp
  ${CMAKE_SOURCE_DIR}/tests/acceptance/ScriptedPlayer.cpp ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.cpp)
target_include_directories(web_reference_canvas PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(web_reference_canvas PRIVATE orvane_game platform_testing)
target_compile_options(web_reference_canvas PRIVATE ${ORVANE_WARNINGS})
add_dependencies(web_reference_canvas assets)
# The worlds of a few seeds and sizes as the desktop generates them, for the browser's to equal.
add_executable(web_reference_world ${CMAKE_SOURCE_DIR}/tests/web/ReferenceWorld.cpp
  ${CMAKE_SOURCE_DIR}/tests/acceptance/ScriptedPlayer.cpp ${CMAKE_SOURCE_DIR}/tests/acceptance/ScratchFolder.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.cpp)
target_include_directories(web_reference_world PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(web_reference_world PRIVATE orvane_game platform_testing)
target_compile_options(web_reference_world PRIVATE ${ORVANE_WARNINGS})
add_dependencies(web_reference_world assets)
# Seeds: the page's rand(), its worlds against the desktop's, the share link, a refused address.
add_test(NAME browser.seed COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/world_seed_test.py
  --site ${ORVANE_WEB_SITE} --world-tool $<TARGET_FILE:web_reference_world>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser.seed PROPERTIES TIMEOUT 900)
add_test(NAME browser COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/browser_test.py
  --site ${ORVANE_WEB_SITE} --reference-tool $<TARGET_FILE:web_reference_canvas>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser PROPERTIES TIMEOUT 900)
# The same page on a phone's touch screen, and on a laptop with a trackpad and a French keyboard.
add_test(NAME browser.touch COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/touch_test.py
  --site ${ORVANE_WEB_SITE} --reference-tool $<TARGET_FILE:web_reference_canvas>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser.touch PROPERTIES TIMEOUT 900)
# The road in Chromium, Firefox ESR and WebKitGTK, each picture checked for crispness.
add_test(NAME browser.engines COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/engines_test.py
  --site ${ORVANE_WEB_SITE} --reference-tool $<TARGET_FILE:web_reference_canvas>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser.engines PROPERTIES TIMEOUT 900)
# The page's controls on phone and tablet shapes, and the page by keyboard alone.
add_test(NAME browser.page COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/page_test.py
  --site ${ORVANE_WEB_SITE} --reference-tool $<TARGET_FILE:web_reference_canvas>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser.page PROPERTIES TIMEOUT 900)
# The same page by the keyboard alone and by a scripted gamepad alone.
add_test(NAME browser.keys_pads COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/keys_pads_test.py
  --site ${ORVANE_WEB_SITE} --reference-tool $<TARGET_FILE:web_reference_canvas>
  WORKING_DIRECTORY ${ORVANE_RUN_DIR})
set_tests_properties(browser.keys_pads PROPERTIES TIMEOUT 900)
add_test(NAME web.server COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/web/serve_test.py)
# What a software centre, a desktop and man read of the installed game, by their own validators.
add_test(NAME packaging.metadata COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/metadata.sh ${CMAKE_BINARY_DIR})
# The Debian source package built from a fresh clone, as a distribution builds it (with the tests),
# checked by lintian, built twice to compare and its autopkgtest played: the longest test, so it
# starts first.
add_test(NAME packaging.debian_source COMMAND bash ${CMAKE_SOURCE_DIR}/tests/packaging/debian_source.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(packaging.debian_source PROPERTIES TIMEOUT 3600 COST 100000)
