# libcsv reads and writes a release's CSV manifest, libcue reads its CUE sheets: Corvana::csv
# (<csv.h>) and Corvana::cue (<libcue.h>). On Linux they are Debian's libcsv-dev and libcue-dev, on
# Windows the static libraries in the prefix of scripts/build-windows-deps, where the toolchain file
# and cmake/WindowsDependencies.cmake point the searches.
find_path(CORVANA_CSV_INCLUDE_DIR csv.h REQUIRED)
find_library(CORVANA_CSV_LIBRARY csv REQUIRED)
add_library(Corvana::csv UNKNOWN IMPORTED)
set_target_properties(Corvana::csv PROPERTIES
    IMPORTED_LOCATION "${CORVANA_CSV_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CORVANA_CSV_INCLUDE_DIR}")

pkg_check_modules(LIBCUE REQUIRED IMPORTED_TARGET libcue)
add_library(Corvana::cue ALIAS PkgConfig::LIBCUE)
