# Files of src/common, relative to src/. The data helpers and the interface
# helpers keep separate lists.
include(${CMAKE_CURRENT_LIST_DIR}/data.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/shell.cmake)
