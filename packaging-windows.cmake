# The Windows packages, made by the build: the program and its README in a zip, and an installer
# made with NSIS that installs them for the current user, without administrator rights. Both
# hold the program stripped.
find_program(MAKENSIS makensis REQUIRED)
if(NOT CMAKE_STRIP)
    message(FATAL_ERROR "No strip for Windows programs was found")
endif()

set(TRICKPACK_PACKAGES_DIR ${PROJECT_BINARY_DIR}/packages)
set(TRICKPACK_WINDOWS_ZIP ${TRICKPACK_PACKAGES_DIR}/${TRICKPACK_PACKAGE_NAME}-${TRICKPACK_VERSION}-windows-x64.zip)
set(TRICKPACK_WINDOWS_SETUP ${TRICKPACK_PACKAGES_DIR}/${TRICKPACK_PACKAGE_NAME}-${TRICKPACK_VERSION}-setup.exe)
set(program_name trickpack-maker${CMAKE_EXECUTABLE_SUFFIX})
set(stripped_dir ${PROJECT_BINARY_DIR}/stripped)
set(TRICKPACK_STRIPPED_PROGRAM ${stripped_dir}/${program_name})
set(packaged_readme ${stripped_dir}/README.txt)

configure_file(resources/trickpack-maker.nsi.in ${PROJECT_BINARY_DIR}/resources/trickpack-maker.nsi @ONLY)

add_custom_command(
    OUTPUT ${TRICKPACK_STRIPPED_PROGRAM}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stripped_dir}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${TRICKPACK_STRIPPED_PROGRAM} $<TARGET_FILE:trickpack-maker>
    DEPENDS trickpack-maker
    COMMENT "Stripping the program for the packages")
add_custom_command(
    OUTPUT ${packaged_readme}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stripped_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${TRICKPACK_README} ${packaged_readme}
    DEPENDS ${TRICKPACK_README})
add_custom_command(
    OUTPUT ${TRICKPACK_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TRICKPACK_PACKAGES_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TRICKPACK_WINDOWS_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${TRICKPACK_WINDOWS_ZIP} --format=zip ${program_name} README.txt
    WORKING_DIRECTORY ${stripped_dir}
    DEPENDS ${TRICKPACK_STRIPPED_PROGRAM} ${packaged_readme}
    COMMENT "Packing ${TRICKPACK_PACKAGE_NAME}-${TRICKPACK_VERSION}-windows-x64.zip")
add_custom_command(
    OUTPUT ${TRICKPACK_WINDOWS_SETUP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TRICKPACK_PACKAGES_DIR}
    COMMAND ${MAKENSIS} -V2 -NOCD
            -DPROGRAM=${TRICKPACK_STRIPPED_PROGRAM} -DPROGRAM_NAME=${program_name} -DREADME=${packaged_readme}
            -DICON=${PROJECT_BINARY_DIR}/resources/trickpack-maker.ico -DOUTFILE=${TRICKPACK_WINDOWS_SETUP}
            ${PROJECT_BINARY_DIR}/resources/trickpack-maker.nsi
    DEPENDS ${TRICKPACK_STRIPPED_PROGRAM} ${packaged_readme} ${PROJECT_BINARY_DIR}/resources/trickpack-maker.nsi
            ${PROJECT_BINARY_DIR}/resources/trickpack-maker.ico icons
    COMMENT "Making the installer ${TRICKPACK_PACKAGE_NAME}-${TRICKPACK_VERSION}-setup.exe")
add_custom_target(windows-packages ALL DEPENDS ${TRICKPACK_WINDOWS_ZIP} ${TRICKPACK_WINDOWS_SETUP})
