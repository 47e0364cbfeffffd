# brainhop_add_tool(NAME SOURCES... LIBRARIES...): a command-line tool on what the tools share
# (tools/common: help, version, usage errors), which says the project's version.
function(brainhop_add_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "SOURCES;LIBRARIES")
    qt_add_executable(${name} ${tool_SOURCES})
    target_link_libraries(${name} PRIVATE ${tool_LIBRARIES})
    target_compile_definitions(${name} PRIVATE BRAINHOP_VERSION="${PROJECT_VERSION}")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
endfunction()
