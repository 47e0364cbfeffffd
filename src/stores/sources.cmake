# Files of src/stores, relative to src/.
list(APPEND BRAINHOP_SOURCES
    stores/quiz_store.h stores/quiz_store.cpp
    stores/settings_file.h stores/settings_file.cpp
)
