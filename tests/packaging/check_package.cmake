# Packs this build into the Debian package with the configuration `make package`
# uses, and holds it to what Debian and the software centres check: lintian must
# report no error and no warning, and appstreamcli none on the installed
# listing together with the menu entry and icons it points to.
foreach(tool lintian appstreamcli dpkg-deb)
    find_program(${tool}_path ${tool})
    if(NOT ${tool}_path)
        message("SKIP: ${tool} is not installed (scripts/install-deps.sh installs it)")
        return()
    endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
# The package's control data is the build's own CPack configuration; its files
# are what this build installs, stripped. Packing an installed tree instead of
# letting CPack install the project keeps CPack from building anything first.
include(${BUILD_DIR}/CPackConfig.cmake)
set(stage ${WORK_DIR}/stage)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR}
        --prefix ${stage}${CPACK_PACKAGING_INSTALL_PREFIX} --strip
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
        -D CPACK_INSTALL_CMAKE_PROJECTS= -D "CPACK_INSTALLED_DIRECTORIES=${stage};."
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed (${result}):\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${WORK_DIR}, found: ${packages}")
endif()
message(STATUS "built ${packages}")

# --fail-on makes warnings fail too; every tag is printed so the log says why.
execute_process(COMMAND ${lintian_path} --fail-on error,warning --display-info ${packages}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("lintian:\n${output}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian reports errors or warnings on ${packages}")
endif()

set(root ${WORK_DIR}/root)
execute_process(COMMAND ${dpkg-deb_path} -x ${packages} ${root} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed: ${result}")
endif()
file(GLOB listings ${root}/usr/share/metainfo/*.metainfo.xml)
if(NOT listings)
    message(FATAL_ERROR "the package installs no AppStream listing in /usr/share/metainfo")
endif()
# The screenshots' addresses are the web site's, which a test must not depend on.
foreach(command "validate;--no-net;--pedantic;${listings}" "validate-tree;--no-net;${root}")
    execute_process(COMMAND ${appstreamcli_path} ${command}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REPLACE ";" " " shown "${command}")
    message("appstreamcli ${shown}:\n${output}")
    if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EW]: ")
        message(FATAL_ERROR "appstreamcli reports errors or warnings")
    endif()
endforeach()
