# The quiz screen and the result screen, relative to src/.
list(APPEND BRAINHOP_SOURCES
    screens/quiz_screen_state.h
    screens/quiz_screen_state.cpp
    screens/quiz_result_screen_state.h
    screens/quiz_result_screen_state.cpp
)
list(APPEND BRAINHOP_QML
    screens/QuizScreen.qml
    screens/QuizResultScreen.qml
)
