# Installs the build into a scratch prefix and checks that every file the menu
# entry relies on is there: the program its Exec names and the icon its Icon names;
# that the software centre listing carries the entry's name as its id; and that
# each program has its manual page.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(GLOB entries RELATIVE ${PREFIX}/share/applications ${PREFIX}/share/applications/*.desktop)
list(LENGTH entries count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one menu entry in share/applications, found '${entries}'")
endif()
set(entry ${PREFIX}/share/applications/${entries})
# AppStream and the desktops find the entry by a reverse-DNS id.
string(REGEX REPLACE "\\.desktop$" "" id ${entries})
if(NOT id MATCHES "^[a-z]+\\.[a-z0-9]+(\\.[A-Za-z0-9_]+)+$")
    message(FATAL_ERROR "menu entry ${entries} is not named by a reverse-DNS id")
endif()
file(STRINGS ${entry} lines)
foreach(key Name Exec Icon Categories)
    set(${key} "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^${key}=(.*)$")
            set(${key} "${CMAKE_MATCH_1}")
        endif()
    endforeach()
endforeach()
if(NOT Name STREQUAL "Brainhop")
    message(FATAL_ERROR "menu entry Name is '${Name}', expected 'Brainhop'")
endif()

set(listing ${PREFIX}/share/metainfo/${id}.metainfo.xml)
if(NOT EXISTS ${listing})
    message(FATAL_ERROR "no AppStream listing share/metainfo/${id}.metainfo.xml for ${entries}")
endif()
file(READ ${listing} xml)
foreach(expected "<id>${id}</id>" "<launchable type=\"desktop-id\">${entries}</launchable>")
    string(FIND "${xml}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${listing} lacks ${expected}")
    endif()
endforeach()

set(expected
    bin/${Exec}
    share/icons/hicolor/256x256/apps/${Icon}.png
    share/icons/hicolor/scalable/apps/${Icon}.svg
    share/man/man1/${Exec}.1.gz
    share/doc/brainhop/copyright
    share/doc/brainhop/changelog.gz)
if(WITH_CHECKER)
    list(APPEND expected bin/brainhop-check share/man/man1/brainhop-check.1.gz)
endif()
if(WITH_IMPORTER)
    list(APPEND expected bin/brainhop-import share/man/man1/brainhop-import.1.gz)
endif()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "install lacks ${path}")
    endif()
endforeach()
execute_process(COMMAND test -x ${PREFIX}/bin/${Exec} RESULT_VARIABLE notExecutable)
if(notExecutable)
    message(FATAL_ERROR "Exec=${Exec} is not an installed program")
endif()
if(NOT Categories MATCHES "(^|;)(Education|Game);")
    message(FATAL_ERROR "menu entry Categories '${Categories}' lacks Education or Game")
endif()
message(STATUS "installed: ${expected}")
