# Files of src/common, relative to src/. The data helpers (data.cmake) belong to
# the data library and are listed by src/data_library.cmake; these belong to the
# core library: theme, utilities, routes and navigation.
list(APPEND BRAINHOP_SOURCES
    common/theme_helper.h common/theme_helper.cpp
    common/extensions.h common/extensions.cpp
    common/route.h
    common/route_generator.h common/route_generator.cpp
    common/navigator.h common/navigator.cpp
    common/alert_util.h common/alert_util.cpp
    common/asset_urls.h
    common/screen_continuation.h
)
list(APPEND BRAINHOP_QML
    common/RoundBoxDeco.qml
    common/FullScreenBackground.qml
    common/AboutDialog.qml
    common/LoadErrorText.qml
)
