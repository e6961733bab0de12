# `cmake --build <build> --target package` wraps what `cmake --install` lays out into a Debian
# package, orvane64_<version>_amd64.deb, installing under /usr: the quick way to a package from a
# build folder. debian/ builds the same files as a distribution does, with the tests.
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
# dpkg-shlibdeps; GLFW's GL comes through Debian's GL vendor packages, which choose the driver.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Two packages of one commit are the same bytes: the archive's times are the last commit's.
set(CPACK_ORVANE_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/PackageTime.cmake)
include(CPack)
