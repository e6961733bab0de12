# Debian's hardening for every native program, as dpkg-buildflags gives it for this release
# (stack protector, format checks, full RELRO with immediate binding, glibc's checked string and
# memory functions), so a newer Debian's new flags come with it. Without dpkg-buildflags, the
# flags Debian 12 gives. Position-independent executables either way.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

find_program(DPKG_BUILDFLAGS dpkg-buildflags)

# orvane_hardening_flags(KIND FALLBACK... ): ORVANE_HARDENING_<KIND> holds the flags of KIND
# (CXXFLAGS, CPPFLAGS, LDFLAGS) that hardening adds: those dpkg-buildflags gives with every
# hardening feature on and not with them all off.
function(orvane_hardening_flags kind)
  if(NOT DPKG_BUILDFLAGS)
    set(ORVANE_HARDENING_${kind} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  foreach(features +all -all)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
      ${DPKG_BUILDFLAGS} --get ${kind} OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
  endforeach()
  if(flags_-all)
    list(REMOVE_ITEM flags_+all ${flags_-all})
  endif()
  set(ORVANE_HARDENING_${kind} ${flags_+all} PARENT_SCOPE)
endfunction()

orvane_hardening_flags(CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
orvane_hardening_flags(CPPFLAGS -D_FORTIFY_SOURCE=2)
orvane_hardening_flags(LDFLAGS -Wl,-z,relro -Wl,-z,now)
message(STATUS "Hardening: ${ORVANE_HARDENING_CXXFLAGS} ${ORVANE_HARDENING_CPPFLAGS} ${ORVANE_HARDENING_LDFLAGS}")

add_compile_options(${ORVANE_HARDENING_CXXFLAGS})
add_link_options(${ORVANE_HARDENING_LDFLAGS})
# _FORTIFY_SOURCE needs the optimiser, and the sanitizers bring their own checks.
if(NOT ORVANE_SANITIZE AND NOT ORVANE_FUZZ)
  foreach(flag ${ORVANE_HARDENING_CPPFLAGS})
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  endforeach()
endif()
