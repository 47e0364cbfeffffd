# The root view (listed in sources.cmake) and the error page.
list(APPEND BRAINHOP_QML
    screens/ErrorPage.qml
)
