# The data library, brainhop_data: the records, strict JSON reading and writing,
# asset lookup, dates and the store. It needs Qt Core, Qt Concurrent and
# Boost.JSON only, so that brainhop-check and the fuzzer link it without any of
# the interface. Included by src/CMakeLists.txt and by fuzz/CMakeLists.txt (a
# project of its own); the folders' fragments list its files.
set(BRAINHOP_DATA_SOURCES)
foreach(fragment common/data.cmake models/sources.cmake stores/sources.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/${fragment})
endforeach()
list(TRANSFORM BRAINHOP_DATA_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(brainhop_data STATIC ${BRAINHOP_DATA_SOURCES})
set_target_properties(brainhop_data PROPERTIES AUTOMOC ON)
target_include_directories(brainhop_data PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brainhop_data PUBLIC Qt6::Core Qt6::Concurrent Boost::json)
