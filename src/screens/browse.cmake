# The browsing screens, relative to src/: splash, home with its drawer,
# categories, the quizzes of a category and the history.
list(APPEND BRAINHOP_SOURCES
    screens/page_state.h
    screens/page_state.cpp
    screens/page_store.h
    screens/page_store.cpp
    screens/splash_screen_state.h
    screens/splash_screen_state.cpp
    screens/splash_pictures.h
    screens/splash_pictures.cpp
    screens/cover_picture.h
    screens/cover_picture.cpp
    screens/home_screen_state.h
    screens/home_screen_state.cpp
    screens/quiz_category_state.h
    screens/quiz_category_state.cpp
    screens/quiz_category_details_state.h
    screens/quiz_category_details_state.cpp
    screens/quiz_history_screen_state.h
    screens/quiz_history_screen_state.cpp
)
list(APPEND BRAINHOP_QML
    screens/BrainhopPage.qml
    screens/SplashScreen.qml
    screens/HomeScreen.qml
    screens/QuizCategoryScreen.qml
    screens/QuizCategoryDetailsScreen.qml
    screens/QuizHistoryScreen.qml
)
