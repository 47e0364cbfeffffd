# Files of src/common, relative to src/. The data helpers (data.cmake) belong to
# the data library and are listed by src/data_library.cmake; the interface
# helpers (shell.cmake) to the core library.
include(${CMAKE_CURRENT_LIST_DIR}/shell.cmake)
