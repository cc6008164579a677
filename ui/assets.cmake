# The fonts and pictures are compiled in as byte arrays, generated at build time from ui/assets,
# so the application reads nothing of its own from disk.
set(CORVANA_ASSETS
    "sourceSansProRegularTtf=fonts/SourceSansPro-Regular.ttf"
    "sourceSansProItalicTtf=fonts/SourceSansPro-It.ttf"
    "sourceSansProBoldTtf=fonts/SourceSansPro-Bold.ttf"
    "sourceSansProBoldItalicTtf=fonts/SourceSansPro-BoldIt.ttf"
    "alertQuestionPng=images/alert-question.png"
    "alertWarningPng=images/alert-warning.png"
    "alertInfoPng=images/alert-info.png"
    "aboutLogoPng=images/about-logo.png")

set(CORVANA_ASSETS_DIR "${CMAKE_CURRENT_SOURCE_DIR}/ui/assets")
set(CORVANA_ASSETS_OUT "${CMAKE_CURRENT_BINARY_DIR}/generated")

set(assetFiles "")
foreach(asset IN LISTS CORVANA_ASSETS)
    string(REGEX REPLACE "^[^=]*=" "" assetPath "${asset}")
    list(APPEND assetFiles "${CORVANA_ASSETS_DIR}/${assetPath}")
endforeach()

string(REPLACE ";" "," assetArgument "${CORVANA_ASSETS}")
add_custom_command(
    OUTPUT "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.h" "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.cpp"
    COMMAND "${CMAKE_COMMAND}" "-DASSETS=${assetArgument}" "-DSOURCE_DIR=${CORVANA_ASSETS_DIR}"
            "-DOUTPUT_DIR=${CORVANA_ASSETS_OUT}/ui" -P "${CORVANA_ASSETS_DIR}/EmbedAssets.cmake"
    DEPENDS ${assetFiles} "${CORVANA_ASSETS_DIR}/EmbedAssets.cmake"
    COMMENT "Embedding fonts and pictures"
    VERBATIM)

add_library(corvana_assets STATIC "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.cpp")
target_include_directories(corvana_assets PUBLIC "${CORVANA_ASSETS_OUT}")
target_link_libraries(corvana_core PUBLIC corvana_assets)
