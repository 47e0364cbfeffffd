# Installation layout and the Debian package, included from the top-level
# CMakeLists.txt.
include(GNUInstallDirs)

set(BRAINHOP_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(FILES ${BRAINHOP_PACKAGING_DIR}/brainhop.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRAINHOP_PACKAGING_DIR}/brainhop.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${BRAINHOP_PACKAGING_DIR}/brainhop.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Shared libraries are found by dpkg-shlibdeps; the QML modules are loaded by
# the engine at run time, which it cannot see, so they are listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(BRAINHOP_QML_RUNTIME_PACKAGES
    qml6-module-qtquick
    qml6-module-qtquick-controls
    qml6-module-qtquick-templates
    qml6-module-qtquick-layouts
    qml6-module-qtquick-window
    qml6-module-qtquick-shapes
    qml6-module-qtquick-dialogs
    qml6-module-qtqml-workerscript
    qml6-module-qt5compat-graphicaleffects)
list(JOIN BRAINHOP_QML_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
include(CPack)
