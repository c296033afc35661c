# The Windows build's tests, under Wine, in a private prefix that a fixture makes once a run in
# the build folder: the lower layers' unit tests, the program end to end on Xvfb, and its installer.
find_program(TRICKPACK_WINE NAMES wine64 wine HINTS /usr/lib/wine REQUIRED)
find_program(TRICKPACK_WINESERVER NAMES wineserver HINTS /usr/lib/wine REQUIRED)
# The windows' definitions that the scripts click by, printed by the host build's tool: the
# tables are the same on every platform.
set(TRICKPACK_DEFINITIONS "" CACHE FILEPATH "definitions.sh from a host build, for the tests under Wine")
if(NOT EXISTS "${TRICKPACK_DEFINITIONS}")
    message(FATAL_ERROR "The tests under Wine need -DTRICKPACK_DEFINITIONS=<host build>/tests/definitions.sh")
endif()

set(WINE_ENVIRONMENT WINE=${TRICKPACK_WINE} WINESERVER=${TRICKPACK_WINESERVER}
                     WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_SOURCE_DIR}/wine/run.sh)

add_test(NAME wine_prefix COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/make-prefix.sh)
add_test(NAME wine_prefix_stop COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/stop-prefix.sh)
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)
set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)
set(wine_tests wine_prefix wine_prefix_stop)

# The unit tests of the layers below the widgets: they have no platform but the file store's.
trickpack_add_counting_libraries(trickpack_document trickpack_cheatlist)
foreach(test text/tst_utf8:trickpack_text store/tst_windows1252:trickpack_store
             store/tst_textfilestore:trickpack_store store/tst_textfilestore_windows:trickpack_store
             pane/document/tst_panetext:trickpack_document pane/document/tst_panedocument:trickpack_document
             cheatlist/tst_unwantedblanks:trickpack_cheatlist_counting)
    string(REPLACE ":" ";" test ${test})
    list(GET test 0 path)
    list(GET test 1 library)
    trickpack_add_test(${path} LIBRARIES ${library})
    cmake_path(GET path FILENAME name)
    list(APPEND wine_tests ${name})
endforeach()

# The windows on Windows' own platform and fonts, on a private X server: every caption fits.
trickpack_add_windowdefinitions_program()
add_test(NAME wine_tst_windowdefinitions
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/wine/run.sh --shown
                 $<TARGET_FILE:tst_windowdefinitions>)
# The program starts about ten times, which takes Wine seconds each.
set_tests_properties(wine_tst_windowdefinitions PROPERTIES TIMEOUT 300)
list(APPEND wine_tests wine_tst_windowdefinitions)

# The keyboard among the widgets, on Windows' own style: the arrow keys through the option
# buttons, the focus shown by the list box.
foreach(test widgets/tst_optionbutton:trickpack_app widgets/tst_listbox:trickpack_widgets)
    string(REPLACE ":" ";" test ${test})
    list(GET test 0 path)
    list(GET test 1 library)
    trickpack_add_test_program(${path} LIBRARIES ${library})
    cmake_path(GET path FILENAME name)
    add_test(NAME wine_${name}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/wine/run.sh --shown
                     $<TARGET_FILE:${name}>)
    set_tests_properties(wine_${name} PROPERTIES TIMEOUT 300)
    list(APPEND wine_tests wine_${name})
endforeach()

# The program as a user meets it, on a private X server, through the same roads as on Linux with
# Wine's layer under them: the panes' and boxes' text read from the Windows clipboard, the focus
# asked of Windows.
add_executable(wine-clipboard wine/clipboard.cpp)
trickpack_target_options(wine-clipboard)
add_executable(wine-focused-control wine/focused-control.cpp)
trickpack_target_options(wine-focused-control)
set(e2e_environment E2E_PLATFORM=wine WINE_CLIPBOARD=$<TARGET_FILE:wine-clipboard>
                    WINE_FOCUS=$<TARGET_FILE:wine-focused-control>)
set(e2e_arguments $<TARGET_FILE:trickpack-maker> ${PROJECT_BINARY_DIR}/screenshots ${TRICKPACK_CHEAT_CODE_LINK}
                  ${TRICKPACK_DEFINITIONS})
# Windows has no primary selection.
set(wine_roads ${E2E_ROADS})
list(REMOVE_ITEM wine_roads selection)
foreach(road IN LISTS wine_roads)
    add_test(NAME wine_e2e_${road}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${road}.sh
                     ${e2e_arguments})
    list(APPEND wine_e2e_tests wine_e2e_${road})
endforeach()
# The main road and the About boxes at 125, 150 and 200 % display scaling, on a screen that holds
# the main window at twice its size.
foreach(log_pixels 120 144 192)
    math(EXPR percent "${log_pixels} * 100 / 96")
    add_test(NAME wine_e2e_scale${percent}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/scaled.sh
                     ${log_pixels} main-road about -- ${e2e_arguments})
    set_tests_properties(wine_e2e_scale${percent} PROPERTIES ENVIRONMENT XVFB_SCREEN=2560x2048x24)
    list(APPEND wine_e2e_tests wine_e2e_scale${percent})
endforeach()
foreach(name IN LISTS wine_e2e_tests)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${e2e_environment})
endforeach()
# Installed, started and removed again, as the installer does it for a user; its window's texts
# read on the Windows side.
add_executable(wine-window-texts wine/window-texts.cpp)
trickpack_target_options(wine-window-texts)
# UI Automation's client, for what a Windows screen reader meets (wine/ui-automation.sh): run where
# Wine offers UI Automation (Wine 10; Debian 12's Wine 8 cannot create it), not by this tree.
add_executable(wine-ui-automation-client wine/ui-automation-client.cpp)
trickpack_target_options(wine-ui-automation-client)
target_link_libraries(wine-ui-automation-client PRIVATE ole32 oleaut32)
add_test(NAME wine_installer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/installer.sh
                 ${TRICKPACK_WINDOWS_SETUP} ${TRICKPACK_STRIPPED_PROGRAM} ${TRICKPACK_README}
                 "${TRICKPACK_APPLICATION_NAME}" ${TRICKPACK_APP_ID} ${TRICKPACK_VERSION} "${TRICKPACK_PUBLISHER}"
                 ${TRICKPACK_DEFINITIONS} $<TARGET_FILE:wine-window-texts> ${PROJECT_BINARY_DIR}/screenshots)
set_tests_properties(${wine_e2e_tests} wine_installer PROPERTIES TIMEOUT 300)
list(APPEND wine_tests ${wine_e2e_tests} wine_installer)

include(wine/messageboxfont.cmake)

# Needs no Wine: the program the packages hold, its icon, and the zip.
list(JOIN WINDOWS_ICON_SIZES "," windows_icon_sizes)
add_test(NAME windows_packages
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check-windows-packages.sh ${CMAKE_OBJDUMP}
                 ${TRICKPACK_STRIPPED_PROGRAM} ${TRICKPACK_WINDOWS_ZIP} ${TRICKPACK_README}
                 ${PROJECT_BINARY_DIR}/resources/trickpack-maker.ico ${windows_icon_sizes}
                 "${TRICKPACK_PRODUCT_NAME}" ${TRICKPACK_VERSION})

# One Wine server at a time: each test's starts on its own display, and ends with the test.
foreach(name IN LISTS wine_tests)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT ${WINE_ENVIRONMENT})
    set_property(TEST ${name} APPEND PROPERTY RESOURCE_LOCK wine_prefix)
    if(NOT name MATCHES "^wine_prefix")
        set_property(TEST ${name} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
    endif()
endforeach()
