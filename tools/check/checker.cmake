# The checking itself, a library of its own on the data library, so that the
# fuzz target (fuzz/CMakeLists.txt) builds it too.
add_library(brainhop_checker STATIC
    ${CMAKE_CURRENT_LIST_DIR}/checker.h ${CMAKE_CURRENT_LIST_DIR}/checker.cpp)
# Qt Gui for its image reader alone: pictures are checked as the app decodes them.
target_link_libraries(brainhop_checker PUBLIC brainhop_data Qt6::Gui)
target_include_directories(brainhop_checker PUBLIC ${CMAKE_CURRENT_LIST_DIR})
