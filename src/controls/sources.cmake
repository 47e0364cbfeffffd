# Files of src/controls, relative to src/.
list(APPEND BRAINHOP_SOURCES
    controls/disco_painter.h controls/disco_painter.cpp
    controls/time_indicator_geometry.h controls/time_indicator_geometry.cpp)
list(APPEND BRAINHOP_QML
    controls/DiscoButton.qml
    controls/QuestionOption.qml
    controls/TimeIndicator.qml
    controls/ScreenHeader.qml)
