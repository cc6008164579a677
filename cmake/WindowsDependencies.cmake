# The Windows programs link every library statically, so that they import only the system's DLLs:
# TagLib, libpng, libjpeg, curl, OpenSSL, libcsv, libcue and Boost's headers come from the prefix
# that scripts/build-windows-deps fills (CORVANA_WINDOWS_DEPS, set for the toolchain file), zlib from
# Debian's mingw-w64 package; cmake/ReleaseLibraries.cmake finds libcsv and libcue.
add_link_options(-static)
set(OPENSSL_USE_STATIC_LIBS TRUE)

set(ENV{PKG_CONFIG_LIBDIR} "${CORVANA_WINDOWS_DEPS}/lib/pkgconfig")
set(PKG_CONFIG_ARGN --static)
pkg_check_modules(TAGLIB REQUIRED IMPORTED_TARGET taglib)
# TagLib's headers include windows.h; lean, it leaves out the old winsock.h, which would come before
# curl's winsock2.h where a source includes both.
target_compile_definitions(PkgConfig::TAGLIB INTERFACE TAGLIB_STATIC WIN32_LEAN_AND_MEAN)

# Boost 1.81's regex is header-only; the layers link Boost::regex as on Linux.
find_package(Boost 1.81 REQUIRED)
add_library(Boost::regex ALIAS Boost::headers)

# Debian's JUCE leaves its bundled zlib, libpng and libjpeg out (cmake/JuceLibrary.cmake links these).
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
