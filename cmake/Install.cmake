# What `cmake --install` puts where Debian and the desktops look for it: the two programs, the desktop
# entry with its icons, the AppStream file, the man pages, the bash completion, and the copyright and
# changelog that Debian asks of every package. The templates in packaging/ get the version, the
# update host and the maintainer here.
include(GNUInstallDirs)

string(TOLOWER "${PROJECT_NAME}" CORVANA_PACKAGE_NAME)
set(CORVANA_APP_ID com.quorvex.Corvana)
set(CORVANA_PACKAGE_MAINTAINER "Quorvex <support@quorvex.com>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <e-mail address>\"")

set(packagingSource "${PROJECT_SOURCE_DIR}/packaging")
set(packagingBinary "${PROJECT_BINARY_DIR}/packaging")
set(docDir "${CMAKE_INSTALL_DATADIR}/doc/${CORVANA_PACKAGE_NAME}")
# Not the installing user's umask, which may let the group write.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

find_program(CORVANA_GZIP_PROGRAM gzip REQUIRED)
find_program(CORVANA_CONVERT_PROGRAM convert REQUIRED DOC "ImageMagick's convert, which scales the icon")

install(TARGETS corvana corvana-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${packagingSource}/${CORVANA_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${packagingSource}/${CORVANA_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${packagingSource}/corvana-cli.bash-completion" RENAME corvana-cli
        DESTINATION "${CMAKE_INSTALL_DATADIR}/bash-completion/completions")

# ui/assets/images/draw-images.sh draws the icon at 256 px; the smaller sizes are scaled from it.
set(appIcon "${PROJECT_SOURCE_DIR}/ui/assets/images/app-icon.png")
set(generatedFiles "")

foreach(size 48 128 256)
    set(icon "${packagingBinary}/icons/${size}x${size}/${CORVANA_APP_ID}.png")
    add_custom_command(OUTPUT "${icon}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${packagingBinary}/icons/${size}x${size}"
        COMMAND "${CORVANA_CONVERT_PROGRAM}" "${appIcon}" -resize ${size}x${size}
                -strip -define png:exclude-chunks=date,time "png32:${icon}"
        DEPENDS "${appIcon}"
        VERBATIM)
    install(FILES "${icon}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
    list(APPEND generatedFiles "${icon}")
endforeach()

# The copyright file carries the fonts' license from ui/assets/fonts, in Debian's copyright format:
# each line indented by one space, an empty line written as ".".
file(READ "${PROJECT_SOURCE_DIR}/ui/assets/fonts/LICENSE.md" CORVANA_FONT_LICENSE)
string(REGEX REPLACE "[ \t\r]+\n" "\n" CORVANA_FONT_LICENSE "${CORVANA_FONT_LICENSE}")
string(STRIP "${CORVANA_FONT_LICENSE}" CORVANA_FONT_LICENSE)
while(CORVANA_FONT_LICENSE MATCHES "\n\n")
    string(REPLACE "\n\n" "\n.\n" CORVANA_FONT_LICENSE "${CORVANA_FONT_LICENSE}")
endwhile()
string(REPLACE "\n" "\n " CORVANA_FONT_LICENSE " ${CORVANA_FONT_LICENSE}")
configure_file("${packagingSource}/copyright.in" "${packagingBinary}/copyright" @ONLY)
install(FILES "${packagingBinary}/copyright" DESTINATION "${docDir}")

# The man page says whether the program updates itself (CORVANA_SELF_UPDATE).
if(CORVANA_SELF_UPDATE)
    set(CORVANA_UPDATE_MAN_TEXT "Once a day\n.B corvana\nchecks for an update at\n.BR https://${CORVANA_UPDATE_HOST} ,\nand offers it in a dialog.")
    set(CORVANA_UPDATE_MAN_SETTINGS "")
else()
    set(CORVANA_UPDATE_MAN_TEXT "This\n.B corvana\ndoes not update itself: the package manager updates it.")
    set(CORVANA_UPDATE_MAN_SETTINGS " (which this build does not read)")
endif()

# Man pages and the changelog go compressed with gzip -9n: no name or time stamp in the header, so
# the same text gives the same bytes. The changelog's date is the configure time, or SOURCE_DATE_EPOCH.
string(TIMESTAMP CORVANA_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(compressedFiles
    "corvana.1=${CMAKE_INSTALL_MANDIR}/man1"
    "corvana-cli.1=${CMAKE_INSTALL_MANDIR}/man1"
    "changelog=${docDir}")

foreach(entry IN LISTS compressedFiles)
    string(REGEX MATCH "^[^=]*" name "${entry}")
    string(REGEX REPLACE "^[^=]*=" "" destination "${entry}")
    configure_file("${packagingSource}/${name}.in" "${packagingBinary}/${name}" @ONLY)
    add_custom_command(OUTPUT "${packagingBinary}/${name}.gz"
        COMMAND "${CORVANA_GZIP_PROGRAM}" -9nkf "${packagingBinary}/${name}"
        DEPENDS "${packagingBinary}/${name}"
        VERBATIM)
    install(FILES "${packagingBinary}/${name}.gz" DESTINATION "${destination}")
    list(APPEND generatedFiles "${packagingBinary}/${name}.gz")
endforeach()

add_custom_target(corvana_install_files ALL DEPENDS ${generatedFiles})
