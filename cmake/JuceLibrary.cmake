# The JUCE modules are compiled once, in two static libraries that every executable and test
# shares: corvana_juce without any GUI module, which is all the command-line tool links, and
# corvana_juce_gui on top of it for the window.
add_library(corvana_juce STATIC)

target_link_libraries(corvana_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_audio_basics
        juce::juce_audio_formats
    PUBLIC
        juce::juce_recommended_config_flags)

# JUCE 7.0.5's lazily loaded curl code asks for a value that libcurl 7.88 has deprecated; the
# warning is about the framework's source, not ours.
target_compile_options(corvana_juce PRIVATE -Wno-deprecated-declarations)

# JUCE loads libcurl only when a URL is first read (the update feed), so that a program that never
# goes online does not link it.
target_compile_definitions(corvana_juce
    PUBLIC
        JUCE_STANDALONE_APPLICATION=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_USE_CURL=1
        JUCE_LOAD_CURL_SYMBOLS_LAZILY=1
        JUCE_WEB_BROWSER=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_APPLICATION_NAME_STRING="${PROJECT_NAME}"
        JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}"
    INTERFACE
        $<TARGET_PROPERTY:corvana_juce,COMPILE_DEFINITIONS>)

target_include_directories(corvana_juce
    INTERFACE $<TARGET_PROPERTY:corvana_juce,INCLUDE_DIRECTORIES>)

# Linking a GUI module's target would compile the modules it depends on once more, so only each
# module's own source and settings are taken; the modules below come from corvana_juce.
set(CORVANA_JUCE_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra)
add_library(corvana_juce_gui STATIC)

foreach(module IN LISTS CORVANA_JUCE_GUI_MODULES)
    get_target_property(moduleSources juce::${module} INTERFACE_SOURCES)
    target_sources(corvana_juce_gui PRIVATE ${moduleSources})
    target_compile_definitions(corvana_juce_gui PUBLIC JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

target_link_libraries(corvana_juce_gui PUBLIC corvana_juce)

if(WIN32)
    # The libraries the GUI modules would bring: Debian's JUCE has no bundled zlib, libpng and
    # libjpeg, and the window waits for the display's refresh through DXGI.
    target_link_libraries(corvana_juce PUBLIC ZLIB::ZLIB)
    target_link_libraries(corvana_juce_gui PUBLIC PNG::PNG JPEG::JPEG dxgi)
    # mingw-w64 has no DirectWrite, so JUCE draws text through GDI, and says so in a #warning.
    target_compile_options(corvana_juce_gui PRIVATE -Wno-cpp)
else()
    target_link_libraries(corvana_juce_gui
        PUBLIC
            juce::pkgconfig_juce_graphics_LINUX_DEPS
            juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
endif()

foreach(library corvana_juce corvana_juce_gui)
    set_target_properties(${library} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        VISIBILITY_INLINES_HIDDEN ON
        C_VISIBILITY_PRESET hidden
        CXX_VISIBILITY_PRESET hidden)
endforeach()
