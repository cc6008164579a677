# The fonts and pictures are compiled in as byte arrays, generated at build time from ui/assets,
# so the application reads nothing of its own from disk. corvana_assets gives ui/EmbeddedAssets.h.
set(CORVANA_ASSETS
    "sourceSansProRegularTtf=fonts/SourceSansPro-Regular.ttf"
    "sourceSansProItalicTtf=fonts/SourceSansPro-It.ttf"
    "sourceSansProBoldTtf=fonts/SourceSansPro-Bold.ttf"
    "sourceSansProBoldItalicTtf=fonts/SourceSansPro-BoldIt.ttf"
    "alertQuestionPng=images/alert-question.png"
    "alertWarningPng=images/alert-warning.png"
    "alertInfoPng=images/alert-info.png"
    "aboutLogoPng=images/about-logo.png")

set(CORVANA_ASSETS_DIR "${PROJECT_SOURCE_DIR}/ui/assets")
set(CORVANA_ASSETS_OUT "${PROJECT_BINARY_DIR}/generated")
set(CORVANA_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/EmbedAssets.cmake")

set(assetFiles "")
foreach(asset IN LISTS CORVANA_ASSETS)
    string(REGEX REPLACE "^[^=]*=" "" assetPath "${asset}")
    list(APPEND assetFiles "${CORVANA_ASSETS_DIR}/${assetPath}")
endforeach()

string(REPLACE ";" "," assetArgument "${CORVANA_ASSETS}")
add_custom_command(
    OUTPUT "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.h" "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.cpp"
    COMMAND "${CMAKE_COMMAND}" "-DASSETS=${assetArgument}" "-DSOURCE_DIR=${CORVANA_ASSETS_DIR}"
            "-DOUTPUT_DIR=${CORVANA_ASSETS_OUT}/ui" -P "${CORVANA_EMBED_SCRIPT}"
    DEPENDS ${assetFiles} "${CORVANA_EMBED_SCRIPT}"
    COMMENT "Embedding fonts and pictures"
    VERBATIM)

add_library(corvana_assets STATIC "${CORVANA_ASSETS_OUT}/ui/EmbeddedAssets.cpp")
target_include_directories(corvana_assets PUBLIC "${CORVANA_ASSETS_OUT}")
