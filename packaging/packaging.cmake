# Installation layout and the Debian package, included from the top-level
# CMakeLists.txt.
include(GNUInstallDirs)

set(BRAINHOP_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

# The menu entry and the software centre listing carry the application's
# reverse-DNS id, under the project's own domain.
set(BRAINHOP_APP_ID org.example.brainhop.Brainhop)
install(FILES ${BRAINHOP_PACKAGING_DIR}/${BRAINHOP_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRAINHOP_PACKAGING_DIR}/brainhop.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${BRAINHOP_PACKAGING_DIR}/brainhop.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The release being packaged is the top entry of the changelog; it must be the
# project's version, and the listing names it with its date.
file(STRINGS ${BRAINHOP_PACKAGING_DIR}/changelog changelog)
list(GET changelog 0 release_line)
string(REGEX MATCH "^brainhop \\(([^)]+)\\)" _ "${release_line}")
set(BRAINHOP_RELEASE_VERSION "${CMAKE_MATCH_1}")
if(NOT BRAINHOP_RELEASE_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog: the top entry is version "
        "'${BRAINHOP_RELEASE_VERSION}', the project is ${PROJECT_VERSION}; add an entry")
endif()
foreach(line IN LISTS changelog)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
        list(FIND months ${CMAKE_MATCH_2} month)
        math(EXPR month "${month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
        string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
        set(BRAINHOP_RELEASE_DATE "${year}-${month}-${day}")
        break()
    endif()
endforeach()
if(NOT BRAINHOP_RELEASE_DATE)
    message(FATAL_ERROR "packaging/changelog: the top entry has no dated sign-off line")
endif()

# Screenshots in the listing are the ones in docs/screenshots, as the web site
# publishes them.
set(BRAINHOP_SCREENSHOT_URL "${BRAINHOP_ABOUT_URL}/screenshots" CACHE STRING
    "Web address of the folder where docs/screenshots is published")
set(metainfo ${CMAKE_CURRENT_BINARY_DIR}/packaging/${BRAINHOP_APP_ID}.metainfo.xml)
configure_file(${BRAINHOP_PACKAGING_DIR}/${BRAINHOP_APP_ID}.metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Named after the package, not the project.
set(BRAINHOP_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/brainhop)

# The copyright file in the machine-readable form; the fonts' licence text is
# taken from the licence that came with them.
file(READ ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-BalooBhaijaan2.txt ofl)
string(FIND "${ofl}" "-----" ofl_start)
string(SUBSTRING "${ofl}" ${ofl_start} -1 ofl)
string(STRIP "${ofl}" ofl)
string(REGEX REPLACE "[ \t]+\n" "\n" ofl "${ofl}")
string(REPLACE "\n" "\n " ofl " ${ofl}")
string(REPLACE "\n \n" "\n .\n" BRAINHOP_OFL_TEXT "${ofl}")
string(REPLACE "\n \n" "\n .\n" BRAINHOP_OFL_TEXT "${BRAINHOP_OFL_TEXT}")
configure_file(${BRAINHOP_PACKAGING_DIR}/copyright.in
    ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/copyright
    DESTINATION ${BRAINHOP_DOC_DIR})

# The changelog and the manual pages are installed compressed, without a name
# or a time stamp in the gzip header, so the package is reproducible.
find_program(BRAINHOP_GZIP gzip REQUIRED)
set(compressed "")
foreach(source changelog man/brainhop.1 man/brainhop-check.1 man/brainhop-import.1)
    get_filename_component(name ${source} NAME)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${BRAINHOP_PACKAGING_DIR}/${source} ${copy}
        COMMAND ${BRAINHOP_GZIP} -9nf ${copy}
        DEPENDS ${BRAINHOP_PACKAGING_DIR}/${source}
        COMMENT "Compressing ${source}"
        VERBATIM)
    list(APPEND compressed ${copy}.gz)
endforeach()
add_custom_target(brainhop_package_docs ALL DEPENDS ${compressed})
set(packaging_out ${CMAKE_CURRENT_BINARY_DIR}/packaging)
install(FILES ${packaging_out}/changelog.gz DESTINATION ${BRAINHOP_DOC_DIR})
install(FILES ${packaging_out}/brainhop.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Runs at the end of the top-level directory, so the program targets may be
# defined anywhere. The quiz checker ships with the app once it is built here.
# Installed programs find every library in the system paths; the build's
# $ORIGIN run paths would only make the loader search /usr/bin and /usr/lib first.
function(brainhop_finish_install)
    set_target_properties(brainhop PROPERTIES INSTALL_RPATH "")
    set(type "")
    if(TARGET brainhop-check)
        get_target_property(type brainhop-check TYPE)
    endif()
    if(type STREQUAL "EXECUTABLE")
        set_target_properties(brainhop-check PROPERTIES INSTALL_RPATH "")
        install(TARGETS brainhop-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        install(FILES ${CMAKE_BINARY_DIR}/packaging/brainhop-check.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
    # The importer of question banks ships beside it.
    if(TARGET brainhop-import)
        set_target_properties(brainhop-import PROPERTIES INSTALL_RPATH "")
        install(TARGETS brainhop-import RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
        install(FILES ${CMAKE_BINARY_DIR}/packaging/brainhop-import.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL brainhop_finish_install)

set(CPACK_PACKAGE_NAME brainhop)
set(CPACK_PACKAGE_VENDOR "Brainhop team")
set(CPACK_PACKAGE_CONTACT "Brainhop team <team@brainhop.example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Timed multiple-choice quizzes by category")
set(CPACK_PACKAGE_DESCRIPTION
    "Brainhop is a desktop quiz game. Pick a category and a quiz, or draw one at\n\
random, answer timed multiple-choice questions, see whether you passed, and\n\
review or restart past attempts. Quizzes come in Arabic and English.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${BRAINHOP_ABOUT_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brainhop team <team@brainhop.example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries are found by dpkg-shlibdeps; the QML modules are loaded by
# the engine at run time, which it cannot see, so they are listed here, as is
# QtWidgets, loaded for the buttons' shadow the first time one is drawn, and Qt
# SQL's SQLite driver, a plugin that the learning records load.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(BRAINHOP_QML_RUNTIME_PACKAGES
    libqt6widgets6
    libqt6sql6-sqlite
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-templates
    qml6-module-qtquick-layouts
    qml6-module-qtquick-window
    qml6-module-qtquick-shapes
    qml6-module-qtqml-workerscript
    qml6-module-qt5compat-graphicaleffects)
list(JOIN BRAINHOP_QML_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
include(CPack)
