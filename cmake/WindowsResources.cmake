# corvana_add_windows_resources(TARGET DESCRIPTION): the Windows program carries the application
# icon (made at build time from ui/assets/images/app-icon.png), the application manifest
# (packaging/windows/corvana.manifest) and a version resource from VERSION. The linker lets this
# manifest take the place of MinGW's default one, where the toolchain links that in.
find_program(CORVANA_CONVERT_PROGRAM convert REQUIRED DOC "ImageMagick's convert, which makes the icon")

set(CORVANA_APP_ICON "${PROJECT_BINARY_DIR}/generated/app-icon.ico")
set(appIconSource "${PROJECT_SOURCE_DIR}/ui/assets/images/app-icon.png")
add_custom_command(OUTPUT "${CORVANA_APP_ICON}"
    COMMAND "${CORVANA_CONVERT_PROGRAM}" "${appIconSource}" -define icon:auto-resize=256,48,32,16 "${CORVANA_APP_ICON}"
    DEPENDS "${appIconSource}"
    VERBATIM)
add_custom_target(corvana_app_icon DEPENDS "${CORVANA_APP_ICON}")

set(CORVANA_MANIFEST "${PROJECT_SOURCE_DIR}/packaging/windows/corvana.manifest")

# The version resource takes the four parts of the version separated by commas.
string(REPLACE "." "," CORVANA_VERSION_COMMAS "${PROJECT_VERSION}")

function(corvana_add_windows_resources target description)
    set(CORVANA_FILE_DESCRIPTION "${description}")
    set(CORVANA_FILE_NAME "${target}.exe")
    set(resources "${PROJECT_BINARY_DIR}/generated/${target}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/resources.rc.in" "${resources}" @ONLY)
    target_sources(${target} PRIVATE "${resources}")
    set_source_files_properties("${resources}" TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${CORVANA_APP_ICON};${CORVANA_MANIFEST}")
    add_dependencies(${target} corvana_app_icon)
endfunction()
