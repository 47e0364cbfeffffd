# Files of src/services, relative to src/.
list(APPEND BRAINHOP_SOURCES
    services/quiz_time_source.h
    services/quiz_time_source.cpp
    services/virtual_time_source.h
    services/virtual_time_source.cpp
    services/quiz_engine.h
    services/quiz_engine.cpp
    services/countdown.h
    services/countdown.cpp
)
