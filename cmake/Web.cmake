# The browser build (configured with emcmake): the platform over Emscripten's GLFW 3 and WebGL 2,
# the headers of Debian's stb, tinygltf and nlohmann-json, and the art of a native build
# (ORVANE_ART_DIR, the run directory whose images/, meshes/, fonts/, sounds/ and icon/ the native tools baked).

set(ORVANE_ART_DIR "" CACHE PATH "Run directory of a native build that baked the art")
if(NOT EXISTS "${ORVANE_ART_DIR}/images" OR NOT EXISTS "${ORVANE_ART_DIR}/meshes" OR NOT EXISTS "${ORVANE_ART_DIR}/fonts")
  message(FATAL_ERROR "ORVANE_ART_DIR must name a native run directory with baked art (build its 'assets' target)")
endif()

# Only the folders of the three header libraries, never the whole of /usr/include: its C library
# headers would shadow Emscripten's own.
set(WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE_DIR})
foreach(header stb nlohmann tiny_gltf.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing (libstb-dev, nlohmann-json3-dev, libtinygltf-dev)")
  endif()
  file(CREATE_LINK /usr/include/${header} ${WEB_INCLUDE_DIR}/${header} SYMBOLIC)
endforeach()
target_include_directories(platform_formats SYSTEM PRIVATE ${WEB_INCLUDE_DIR})
# tinygltf reports malformed files by exceptions it catches itself.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/formats/GltfLoader.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
# The memory grows in 16 MB steps, so its size follows what the game uses. mallinfo and malloc are
# exported for the web bench, which reads how much of the heap is in use, srand so that it can
# generate the same world each time, and rand and the file system for the browser test, which
# checks the sequence and reads the world's files. The game needs no WebGL extension: enabling every one the
# browser offers, as Emscripten does by default, held up the start by a synchronous call each
# (over half a second together in Chromium with software WebGL).
target_link_options(platform PUBLIC
  -sUSE_GLFW=3 -lopenal -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1 -sMEMORY_GROWTH_LINEAR_STEP=16MB -sENVIRONMENT=web -fexceptions
  -sEXPORTED_FUNCTIONS=_main,_mallinfo,_malloc,_free,_srand,_rand -sEXPORTED_RUNTIME_METHODS=FS)

set(ORVANE_SITE_DIR ${CMAKE_BINARY_DIR}/site)

# Links the game into the site folder with the art packed at the paths the game reads; then the
# page's files, the icons, the service worker and the gzip copies go beside it (every build: the
# script rewrites only what changed).
function(web_page target)
  set(art_files)
  set(preload)
  foreach(dir images meshes fonts sounds)
    file(GLOB_RECURSE dir_files CONFIGURE_DEPENDS ${ORVANE_ART_DIR}/${dir}/*)
    list(APPEND art_files ${dir_files})
    list(APPEND preload "SHELL:--preload-file ${ORVANE_ART_DIR}/${dir}@/${dir}")
  endforeach()
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${ORVANE_SITE_DIR}
    SUFFIX .js
    LINK_DEPENDS "${art_files}")
  # The game sets its window icon from the same file as on the desktop.
  list(APPEND art_files ${ORVANE_ART_DIR}/icon/orvane64.png)
  list(APPEND preload "SHELL:--preload-file ${ORVANE_ART_DIR}/icon/orvane64.png@/icon/orvane64.png")
  target_link_options(${target} PRIVATE ${preload})
  add_custom_target(web_site ALL
    COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/scripts/finish_site.py
      ${CMAKE_SOURCE_DIR}/web ${ORVANE_ART_DIR}/icon ${ORVANE_SITE_DIR}
    COMMENT "Finishing the site: page, icons, service worker, gzip copies")
  add_dependencies(web_site ${target})
endfunction()
