# Files of src/stores, relative to src/; part of the data library.
list(APPEND BRAINHOP_DATA_SOURCES
    stores/quiz_store.h stores/quiz_store.cpp
    stores/settings_file.h stores/settings_file.cpp
)
