# Bakes every art file the game reads from the text sources in assets/, with the host tools
# in tools/, into ${ORVANE_RUN_DIR}: images/, meshes/, fonts/CG-pixel-3x5/, sounds/, an empty
# world/ and the application icon in icon/ (as painted, and scaled to each of ORVANE_ICON_SIZES).
# Each output has its own command, so editing one source remakes only what is painted from it.

if(NOT DEFINED ORVANE_RUN_DIR)
  message(FATAL_ERROR "Assets.cmake needs ORVANE_RUN_DIR")
endif()
if(NOT STB_INCLUDE_DIR)
  find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
endif()
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_package(nlohmann_json REQUIRED)
endif()

set(ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets)
set(ASSET_TOOL_DIR ${CMAKE_SOURCE_DIR}/tools)

# --- host tools
file(GLOB TOOLKIT_SOURCES CONFIGURE_DEPENDS ${ASSET_TOOL_DIR}/common/*.cpp)
add_library(orvane_toolkit STATIC ${TOOLKIT_SOURCES})
target_include_directories(orvane_toolkit PUBLIC ${ASSET_TOOL_DIR}/common)
target_include_directories(orvane_toolkit SYSTEM PRIVATE ${STB_INCLUDE_DIR})
target_compile_options(orvane_toolkit PRIVATE ${ORVANE_WARNINGS})

foreach(tool artc buttonc fontc iconc modelc)
  file(GLOB tool_sources CONFIGURE_DEPENDS ${ASSET_TOOL_DIR}/${tool}/*.cpp)
  add_executable(asset_${tool} ${tool_sources})
  target_link_libraries(asset_${tool} PRIVATE orvane_toolkit)
  target_compile_options(asset_${tool} PRIVATE ${ORVANE_WARNINGS})
  set_target_properties(asset_${tool} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endforeach()
target_link_libraries(asset_modelc PRIVATE nlohmann_json::nlohmann_json)

# The synthesiser writes OGG through Debian's libvorbis encoder.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
file(GLOB SYNTHC_SOURCES CONFIGURE_DEPENDS ${ASSET_TOOL_DIR}/synthc/*.cpp)
add_executable(asset_synthc ${SYNTHC_SOURCES})
target_link_libraries(asset_synthc PRIVATE orvane_toolkit PkgConfig::VORBISENC)
target_compile_options(asset_synthc PRIVATE -Wall -Wextra)
set_target_properties(asset_synthc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

set(PALETTE ${ASSET_SOURCE_DIR}/palette.txt)
set(GLYPHS ${ASSET_SOURCE_DIR}/font/glyphs.txt)
set(ASSET_OUTPUTS)
set(ASSET_DIRS images meshes fonts/CG-pixel-3x5 world icon sounds)
foreach(dir ${ASSET_DIRS})
  file(MAKE_DIRECTORY ${ORVANE_RUN_DIR}/${dir})
endforeach()

# --- the font
set(FONT_OUT "${ORVANE_RUN_DIR}/fonts/CG-pixel-3x5/CG pixel 3x5.ttf")
add_custom_command(OUTPUT ${FONT_OUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/fonts/CG-pixel-3x5
  COMMAND asset_fontc ${GLYPHS} ${FONT_OUT}
  DEPENDS asset_fontc ${GLYPHS}
  COMMENT "Building the pixel font"
  VERBATIM)
list(APPEND ASSET_OUTPUTS ${FONT_OUT})

# --- pictures: assets/images/<name>.art -> images/<name>.png; lib/ holds shared sprites
file(GLOB ART_LIBRARY CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/images/lib/*.art)
function(orvane_paint script out_dir)
  get_filename_component(name ${script} NAME_WE)
  set(out ${ORVANE_RUN_DIR}/${out_dir}/${name}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/${out_dir}
    COMMAND asset_artc ${PALETTE} ${GLYPHS} ${script} ${out}
    DEPENDS asset_artc ${script} ${PALETTE} ${GLYPHS} ${ART_LIBRARY}
    COMMENT "Painting ${out_dir}/${name}.png"
    VERBATIM)
  set(ASSET_OUTPUTS ${ASSET_OUTPUTS} ${out} PARENT_SCOPE)
endfunction()
file(GLOB ART_SCRIPTS CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/images/*.art)
foreach(script ${ART_SCRIPTS})
  orvane_paint(${script} images)
endforeach()
orvane_paint(${ASSET_SOURCE_DIR}/icon/orvane64.art icon)

# --- the icon at the sizes desktops and the web manifest ask for: icon/orvane64-<size>.png
set(ORVANE_ICON_SIZES 16 32 48 64 128 192 256 512)
set(ICON_OUTPUTS)
foreach(size ${ORVANE_ICON_SIZES})
  list(APPEND ICON_OUTPUTS ${ORVANE_RUN_DIR}/icon/orvane64-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ICON_OUTPUTS}
  COMMAND asset_iconc ${ORVANE_RUN_DIR}/icon/orvane64.png ${ORVANE_RUN_DIR}/icon/orvane64 ${ORVANE_ICON_SIZES}
  DEPENDS asset_iconc ${ORVANE_RUN_DIR}/icon/orvane64.png
  COMMENT "Scaling the icon to ${ORVANE_ICON_SIZES}"
  VERBATIM)
list(APPEND ASSET_OUTPUTS ${ICON_OUTPUTS})

# --- buttons: assets/buttons/<base>.btn -> images/<base>_<look>.png
set(BUTTON_PARTS ${ASSET_SOURCE_DIR}/buttons/frames.txt ${ASSET_SOURCE_DIR}/buttons/icons.txt
  ${ASSET_SOURCE_DIR}/buttons/looks.txt)
file(GLOB BUTTON_SOURCES CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/buttons/*.btn)
foreach(button ${BUTTON_SOURCES})
  get_filename_component(base ${button} NAME_WE)
  # The kind line decides which looks exist; a change to it must reconfigure.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${button})
  file(STRINGS ${button} kind_line REGEX "^kind ")
  string(REGEX REPLACE "^kind +([a-z_]+).*" "\\1" kind "${kind_line}")
  if(kind STREQUAL "plain")
    set(suffixes normal hovered pressed)
  elseif(kind STREQUAL "plain_hover_normal")
    set(suffixes normal hovered_normal pressed)
  elseif(kind STREQUAL "push" OR kind STREQUAL "toggle")
    set(suffixes normal hovered_normal active hovered_active)
  else()
    message(FATAL_ERROR "${button}: unknown button kind '${kind}'")
  endif()
  set(outs)
  foreach(suffix ${suffixes})
    list(APPEND outs ${ORVANE_RUN_DIR}/images/${base}_${suffix}.png)
  endforeach()
  add_custom_command(OUTPUT ${outs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/images
    COMMAND asset_buttonc ${PALETTE} ${BUTTON_PARTS} ${button} ${ORVANE_RUN_DIR}/images ${base}
    DEPENDS asset_buttonc ${button} ${PALETTE} ${BUTTON_PARTS}
    COMMENT "Composing the looks of ${base}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${outs})
endforeach()

# --- models: assets/models/<name>.model -> meshes/<name>.glb
file(GLOB MODEL_SOURCES CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/models/*.model)
file(GLOB MODEL_PARTS CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/models/parts/*.parts)
foreach(model ${MODEL_SOURCES})
  get_filename_component(name ${model} NAME_WE)
  set(out ${ORVANE_RUN_DIR}/meshes/${name}.glb)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/meshes
    COMMAND asset_modelc ${PALETTE} ${model} ${out}
    DEPENDS asset_modelc ${model} ${PALETTE} ${MODEL_PARTS}
    COMMENT "Building meshes/${name}.glb"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()

# --- sounds: assets/sounds/<name>.sfx -> sounds/<name>.wav (or .ogg, by its "format" line);
# assets/sounds/<name>.score -> sounds/<name>.ogg
file(GLOB SOUND_SOURCES CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/sounds/*.sfx ${ASSET_SOURCE_DIR}/sounds/*.score)
foreach(source ${SOUND_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  set(extension ogg)
  if(source MATCHES "\\.sfx$")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(STRINGS ${source} format_line REGEX "^format ")
    if(NOT format_line MATCHES "ogg")
      set(extension wav)
    endif()
  endif()
  set(out ${ORVANE_RUN_DIR}/sounds/${name}.${extension})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/sounds
    COMMAND asset_synthc ${source} ${out}
    DEPENDS asset_synthc ${source}
    COMMENT "Synthesising sounds/${name}.${extension}"
    VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()

# The world folder starts empty; the game writes its generated island images into it.
add_custom_target(assets ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_RUN_DIR}/world
  DEPENDS ${ASSET_OUTPUTS})

# --- previews for the artist (not part of the build): whole screens composed from the baked
# files, scaled up 8x. `cmake --build <dir> --target asset_previews`, results in <dir>/previews.
find_program(IMAGEMAGICK_CONVERT convert)
file(GLOB PREVIEW_SCRIPTS CONFIGURE_DEPENDS ${ASSET_SOURCE_DIR}/previews/*.art)
set(PREVIEW_OUTPUTS)
foreach(script ${PREVIEW_SCRIPTS})
  get_filename_component(name ${script} NAME_WE)
  set(raw ${CMAKE_BINARY_DIR}/previews/${name}_1x.png)
  set(big ${CMAKE_BINARY_DIR}/previews/${name}.png)
  add_custom_command(OUTPUT ${big}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/previews
    COMMAND asset_artc ${PALETTE} ${GLYPHS} ${script} ${raw} ${ORVANE_RUN_DIR}/images
    COMMAND ${IMAGEMAGICK_CONVERT} ${raw} -filter point -resize 800% ${big}
    DEPENDS asset_artc ${script} ${PALETTE} ${GLYPHS} ${ASSET_OUTPUTS}
    COMMENT "Preview ${name}"
    VERBATIM)
  list(APPEND PREVIEW_OUTPUTS ${big})
endforeach()
if(IMAGEMAGICK_CONVERT AND PREVIEW_OUTPUTS)
  add_custom_target(asset_previews DEPENDS ${PREVIEW_OUTPUTS})
endif()
