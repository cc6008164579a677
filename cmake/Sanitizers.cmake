# AddressSanitizer and UndefinedBehaviorSanitizer for everything, JUCE included; the fuzz targets
# need them, and clang's coverage instrumentation for libFuzzer.
option(CORVANA_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CORVANA_FUZZ "Build the libFuzzer targets (needs clang; implies the sanitizers)" OFF)

if(CORVANA_FUZZ)
    set(CORVANA_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(CORVANA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
