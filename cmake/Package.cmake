# `cmake --build <build> --target package` wraps what `cmake --install` lays out into a Debian
# package, orvane64_<version>_amd64.deb, installing under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane64)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Naval strategy on a 64x64 pixel canvas")
set(CPACK_PACKAGE_DESCRIPTION "A single-player naval strategy game drawn on a 64x64 pixel
canvas, scaled crisply into a resizable desktop window: steer a carrier
around a generated archipelago, arm its drones and order supplies.")
set(CPACK_PACKAGE_CONTACT "ORVANE64 developers <orvane64@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links (GLFW, OpenAL, the GL dispatch, the C++ runtime) are found by
# dpkg-shlibdeps; the GL drivers are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
include(CPack)
