# Files of src/models, relative to src/. The records belong to the data library;
# their registration as value types of the views to the core library.
list(APPEND BRAINHOP_DATA_SOURCES
    models/option.h models/option.cpp
    models/question.h models/question.cpp
    models/quiz.h models/quiz.cpp
    models/category.h models/category.cpp
    models/quiz_history.h models/quiz_history.cpp
    models/dto/quiz_result.h models/dto/quiz_result.cpp
    models/dto/option_selection.h
)
list(APPEND BRAINHOP_SOURCES
    models/record_types.h
)
