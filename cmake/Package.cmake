# `cpack` in a build folder writes corvana_<version>_<architecture>.deb of what cmake/Install.cmake
# installs, with the programs stripped and the version from VERSION.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME "${CORVANA_PACKAGE_NAME}")
set(CPACK_PACKAGE_VENDOR Quorvex)
# All four parts of the version; CPack would keep the first three.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${CORVANA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "writes an ISRC code into a copy of a WAV file")
set(CPACK_PACKAGE_DESCRIPTION_FILE "${PROJECT_SOURCE_DIR}/packaging/description.txt")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quorvex.com/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# JUCE opens the X11 libraries itself as the window opens, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxcursor1, libxext6, libxinerama1, libxrandr2")

include(CPack)
