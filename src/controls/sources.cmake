# Files of src/controls, relative to src/.
list(APPEND BRAINHOP_SOURCES
    controls/disco_painter.h controls/disco_painter.cpp
    controls/time_indicator_geometry.h controls/time_indicator_geometry.cpp)
list(APPEND BRAINHOP_QML
    controls/DiscoButton.qml
    controls/EnterKey.qml
    controls/FocusRing.qml
    controls/ListCard.qml
    controls/QuestionOption.qml
    controls/ScreenHeader.qml
    controls/ThemedText.qml
    controls/TimeIndicator.qml)
