# corvana_add_layer(NAME FOLDER [LINKS ...]): the static library of one layer, from every source in
# its folder and in its native/ folder (platform code, each file compiled for its own platform). The LINKS are the layers and libraries below it that its headers and sources use.
function(corvana_add_layer name folder)
    cmake_parse_arguments(PARSE_ARGV 2 LAYER "" "" "LINKS")
    file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.h"
                                        "${PROJECT_SOURCE_DIR}/${folder}/native/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/(Main|main)\\.cpp$")

    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${LAYER_LINKS} PRIVATE juce::juce_recommended_warning_flags)
endfunction()
