# The error page.
list(APPEND BRAINHOP_QML
    screens/ErrorPage.qml
)
# Focus and the accessibility tree of a page that is covered and uncovered.
list(APPEND BRAINHOP_SOURCES
    screens/page_focus.h
    screens/page_focus.cpp
)
