# Files of src/models, relative to src/.
list(APPEND BRAINHOP_SOURCES
    models/option.h
    models/question.h
    models/quiz.h
    models/category.h
    models/quiz_history.h
    models/dto/quiz_result.h
    models/dto/option_selection.h
)
