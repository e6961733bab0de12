# libFuzzer targets: every tests/fuzz/fuzz_<name>.cpp defines LLVMFuzzerTestOneInput and becomes
# the program fuzz/fuzz_<name>, linked against the platform library built with the same
# instrumentation. `cmake --build <dir> --target fuzz` builds them all and the art they start from;
# scripts/fuzz.sh runs them.
file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/fuzz_*.cpp)
add_custom_target(fuzz)
add_dependencies(fuzz assets)
foreach(source ${FUZZ_SOURCES})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_include_directories(${name} SYSTEM PRIVATE ${STB_INCLUDE_DIR} ${TINYGLTF_INCLUDE_DIR})
  target_link_libraries(${name} PRIVATE platform)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_compile_options(${name} PRIVATE ${ORVANE_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz ${name})
endforeach()
