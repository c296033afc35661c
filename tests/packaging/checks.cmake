# Installed like a desktop program, packaged for Debian, and versioned for Windows, each checked
# against the names, version and icon sizes set here: the plain build's, which is the one packaged.
add_test(NAME install_layout
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-install.sh ${PROJECT_BINARY_DIR} ${TRICKPACK_APP_ID}
                 "${TRICKPACK_APPLICATION_NAME}" ${TRICKPACK_VERSION} ${TRICKPACK_RELEASE_DATE} ${ICON_SIZES})
add_test(NAME deb_package
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-deb.sh ${PROJECT_BINARY_DIR} ${TRICKPACK_APP_ID}
                 ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_VERSION})
add_test(NAME windows_resource
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-windows-resource.sh
                 ${PROJECT_BINARY_DIR}/resources/trickpack-maker.rc "${TRICKPACK_PRODUCT_NAME}" ${TRICKPACK_VERSION}
                 ${PROJECT_VERSION})

# The benchmark sets no pass mark: this only proves it builds and completes a small run.
if(TARGET trickpack-bench)
    add_test(NAME bench_runs
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh $<TARGET_FILE:trickpack-bench> --sizes 1 --starts 2 --csv)
    set_tests_properties(bench_runs PROPERTIES TIMEOUT 600)
    add_test(NAME bench_shapes_runs COMMAND trickpack-bench --shapes --scale 0.01 --csv)
    set_tests_properties(bench_shapes_runs PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    add_test(NAME bench_line_breaks_runs COMMAND trickpack-bench --line-breaks --scale 0.01)
    set_tests_properties(bench_line_breaks_runs PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
