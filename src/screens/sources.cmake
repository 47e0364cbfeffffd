# Files of src/screens, relative to src/: the error page, the play screens and
# the browsing screens keep separate lists.
foreach(part app play browse)
    if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
        include(${CMAKE_CURRENT_LIST_DIR}/${part}.cmake)
    endif()
endforeach()
