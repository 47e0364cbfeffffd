# Files of src/shell, relative to src/: the application shell above the screens.
# The start-up sequence and the command line, and the root view (the window and
# its one navigation stack).
list(APPEND BRAINHOP_SOURCES
    shell/app_startup.h shell/app_startup.cpp
    shell/command_line.h shell/command_line.cpp
)
list(APPEND BRAINHOP_QML shell/BrainhopApp.qml)
