# Corvana::csv (libcsv) and Corvana::cue (libcue), which the release layer reads and writes manifests
# and CUE sheets with. Linux only: Debian's libcsv-dev and libcue-dev.
find_path(CORVANA_CSV_INCLUDE_DIR csv.h REQUIRED)
find_library(CORVANA_CSV_LIBRARY csv REQUIRED)
add_library(Corvana::csv UNKNOWN IMPORTED)
set_target_properties(Corvana::csv PROPERTIES
    IMPORTED_LOCATION "${CORVANA_CSV_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${CORVANA_CSV_INCLUDE_DIR}")

pkg_check_modules(CORVANA_CUE REQUIRED IMPORTED_TARGET libcue)
add_library(Corvana::cue INTERFACE IMPORTED)
target_link_libraries(Corvana::cue INTERFACE PkgConfig::CORVANA_CUE)
