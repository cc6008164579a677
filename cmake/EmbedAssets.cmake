# Writes EmbeddedAssets.h and EmbeddedAssets.cpp: one byte array and its size per file.
# Run with -DASSETS=name=path,... -DSOURCE_DIR=... -DOUTPUT_DIR=...
string(REPLACE "," ";" assets "${ASSETS}")
string(REPEAT "[0-9a-f]" 32 sixteenBytes)

set(header "// Generated from ui/assets at build time; do not edit.\n#pragma once\n\n#include <cstddef>\n\nnamespace EmbeddedAssets\n{\n")
set(source "// Generated from ui/assets at build time; do not edit.\n#include \"ui/EmbeddedAssets.h\"\n\nnamespace EmbeddedAssets\n{\n")

foreach(asset IN LISTS assets)
    string(REGEX MATCH "^[^=]*" name "${asset}")
    string(REGEX REPLACE "^[^=]*=" "" path "${asset}")
    file(SIZE "${SOURCE_DIR}/${path}" size)
    file(READ "${SOURCE_DIR}/${path}" hex HEX)
    # Sixteen bytes a line keeps the generated source readable for compilers and editors alike.
    string(REGEX REPLACE "(${sixteenBytes})" "\\1\n" hex "${hex}")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")

    string(APPEND header "    extern const unsigned char ${name}[];\n    constexpr std::size_t ${name}Size = ${size};\n\n")
    string(APPEND source "    const unsigned char ${name}[] =\n    {\n${bytes}\n    };\n\n")
endforeach()

string(APPEND header "}\n")
string(APPEND source "}\n")

file(WRITE "${OUTPUT_DIR}/EmbeddedAssets.h" "${header}")
file(WRITE "${OUTPUT_DIR}/EmbeddedAssets.cpp" "${source}")
