# Debian's hardening for every native program: stack protector, full RELRO with immediate binding,
# position-independent executables, and glibc's checked string and memory functions where the
# optimiser runs (_FORTIFY_SOURCE needs it; the sanitizers bring their own checks).
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro,-z,now)
if(NOT ORVANE_SANITIZE AND NOT ORVANE_FUZZ)
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
endif()
