# The checking itself, a library of its own on the data library, so that the
# fuzz target (fuzz/CMakeLists.txt) builds it too.
add_library(brainhop_checker STATIC
    ${CMAKE_CURRENT_LIST_DIR}/checker.h ${CMAKE_CURRENT_LIST_DIR}/checker.cpp)
target_link_libraries(brainhop_checker PUBLIC brainhop_data)
target_include_directories(brainhop_checker PUBLIC ${CMAKE_CURRENT_LIST_DIR})
