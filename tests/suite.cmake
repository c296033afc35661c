# The suite on Linux: unit and widget tests, the X, Wayland and AT-SPI tests, the end-to-end
# roads and the layers' checks (tests/CMakeLists.txt chooses this file for a native tree).

trickpack_add_test(text/tst_utf8 LIBRARIES trickpack_text)
trickpack_add_test(store/tst_windows1252 LIBRARIES trickpack_store)
trickpack_add_test(store/tst_textfilestore LIBRARIES trickpack_store)
trickpack_add_test(store/tst_textfilestore_posix LIBRARIES trickpack_store)
trickpack_add_test(pane/document/tst_splitvector LIBRARIES trickpack_document)
trickpack_add_test(pane/document/tst_panetext LIBRARIES trickpack_document)
trickpack_add_test(pane/document/tst_panedocument LIBRARIES trickpack_document)
trickpack_add_test(pane/layout/tst_panelayout LIBRARIES trickpack_layout Qt6::Widgets)
trickpack_add_test(pane/layout/tst_rowbreaks LIBRARIES trickpack_layout)
trickpack_add_test(pane/layout/tst_rowstarts LIBRARIES trickpack_layout)
trickpack_add_counting_libraries(trickpack_document trickpack_layout trickpack_view trickpack_cheatlist)
trickpack_add_test(pane/view/tst_panework LIBRARIES trickpack_view_counting trickpack_cheatlist_counting)
trickpack_add_test(pane/view/tst_panecontrol LIBRARIES trickpack_view)
trickpack_add_test(pane/view/tst_textpane LIBRARIES trickpack_view)
trickpack_add_test(pane/view/tst_textpanekeys LIBRARIES trickpack_view)
trickpack_add_test(pane/view/tst_textpanescripts LIBRARIES trickpack_view)
# Keystrokes in a big text copy nothing that grows with it: counted by the test's own allocator.
trickpack_add_test(pane/view/tst_keystrokecopies LIBRARIES trickpack_view)
target_sources(tst_keystrokecopies PRIVATE support/allocationcounter.cpp support/allocationcounter.h)
trickpack_add_test(cheatlist/tst_unwantedblanks LIBRARIES trickpack_cheatlist_counting)
trickpack_add_test(cheatlist/tst_blankmarks LIBRARIES trickpack_app)
target_compile_definitions(tst_blankmarks PRIVATE TRICKPACK_SCREENSHOTS="${PROJECT_BINARY_DIR}/screenshots")
trickpack_add_test(widgets/tst_optionbutton LIBRARIES trickpack_app)
trickpack_add_test(widgets/tst_listbox LIBRARIES trickpack_widgets)
trickpack_add_test(ui/tst_filedialog LIBRARIES trickpack_ui)
trickpack_add_test(ui/tst_messages LIBRARIES trickpack_app)
trickpack_add_windowdefinitions_program()
add_test(NAME tst_windowdefinitions COMMAND tst_windowdefinitions)
set_tests_properties(tst_windowdefinitions PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${TEST_ENVIRONMENT}")
trickpack_add_test(mainwindow/tst_editing LIBRARIES trickpack_app)
trickpack_add_test(mainwindow/tst_filecommands LIBRARIES trickpack_app)
trickpack_add_test(codesource/tst_codesourcewindow LIBRARIES trickpack_app)
trickpack_add_test(help/tst_helpwindow LIBRARIES trickpack_app)
trickpack_add_test(app/tst_application LIBRARIES trickpack_app)

trickpack_add_x11_test(tst_windowdefinitions_x11 tst_windowdefinitions)
# High-density screens: every caption still fits and the windows scale.
foreach(factor 1.5 2)
    add_test(NAME tst_windowdefinitions_scale${factor} COMMAND tst_windowdefinitions)
    set_tests_properties(tst_windowdefinitions_scale${factor} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor};${TEST_ENVIRONMENT}")
endforeach()
trickpack_add_x11_test(tst_windowdefinitions_x11_scale2 tst_windowdefinitions QT_SCALE_FACTOR=2 XVFB_SCREEN=2560x2048x24)
trickpack_add_x11_test(tst_application_x11 tst_application)
trickpack_add_x11_test(tst_optionbutton_x11 tst_optionbutton)
trickpack_add_x11_test(tst_listbox_x11 tst_listbox)
trickpack_add_x11_test(tst_blankmarks_x11 tst_blankmarks)
# Key for key against QPlainTextEdit with the X11 key bindings: Ctrl+K, Ctrl+Shift+Insert.
trickpack_add_x11_test(tst_textpanekeys_x11 tst_textpanekeys)
# Right-to-left lines drawn beside QPlainTextEdit with the X server's fonts and rendering.
trickpack_add_x11_test(tst_textpanescripts_x11 tst_textpanescripts)
# The primary selection: offered by every way of selecting, pasted by a middle click. Offscreen
# has none; X and Wayland (in wayland/tests.cmake) each have their own.
trickpack_add_test_program(pane/view/tst_textpaneselection LIBRARIES trickpack_view)
trickpack_add_x11_test(tst_textpaneselection_x11 tst_textpaneselection)

# The layers hold: a file of a layer cannot include a header of a layer above it or beside it,
# as each library offers only its own folder and those of the libraries it links. Each check
# compiles such an include and passes when the compiler does not find the header. The pane knows
# neither the store nor the cheat list's rules, the store knows no pane, and the small widgets
# know no pane.
set(layer_checks
    text:store/textfilestore.h text:document/panetext.h
    store:document/panetext.h store:cheatlist/unwantedblanks.h
    document:layout/panelayout.h document:store/textfilestore.h document:cheatlist/unwantedblanks.h
    layout:view/textpane.h layout:store/textfilestore.h layout:cheatlist/unwantedblanks.h
    view:widgets/textbox.h view:store/textfilestore.h view:cheatlist/unwantedblanks.h
    cheatlist:layout/panelayout.h cheatlist:store/textfilestore.h
    widgets:ui/windowbuilder.h widgets:view/textpane.h widgets:store/textfilestore.h widgets:cheatlist/unwantedblanks.h
    ui:mainwindow/mainwindow.h ui:store/textfilestore.h
    mainwindow:app/application.h mainwindow:help/helpwindow.h
    codesource:mainwindow/mainwindow.h help:codesource/codesourcewindow.h)
foreach(check IN LISTS layer_checks)
    string(REPLACE ":" ";" pair ${check})
    list(GET pair 0 layer)
    list(GET pair 1 header)
    cmake_path(GET header PARENT_PATH below)
    set(name layers_${layer}_${below})
    set(source ${CMAKE_CURRENT_BINARY_DIR}/layers/${layer}-includes-${below}.cpp)
    file(WRITE ${source} "#include \"${header}\"\n")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${name} PRIVATE trickpack_${layer})
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR} --target ${name})
    # One build at a time in the build tree: two Ninjas in one folder would trip over each other.
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}: No such file or directory"
                                           RESOURCE_LOCK build_tree)
endforeach()

# Accessibility events flow only while Qt's accessibility is on, which takes an X server and an
# accessibility bus.
trickpack_add_test_program(pane/view/tst_textpaneaccessible LIBRARIES trickpack_app)
add_test(NAME tst_textpaneaccessible
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-accessibility-bus.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh $<TARGET_FILE:tst_textpaneaccessible>)
set_tests_properties(tst_textpaneaccessible PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${TEST_ENVIRONMENT}")
trickpack_add_test_program(ui/tst_menubaraccessible LIBRARIES trickpack_app)
add_test(NAME tst_menubaraccessible
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-accessibility-bus.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh $<TARGET_FILE:tst_menubaraccessible>)
set_tests_properties(tst_menubaraccessible PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${TEST_ENVIRONMENT}")

# The real program on a real X server, driven by xdotool. Each run leaves screenshots of the
# windows and of a message box in build/screenshots.
foreach(road IN LISTS E2E_ROADS)
    add_test(NAME e2e_${road}
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${road}.sh
                     $<TARGET_FILE:trickpack-maker> ${PROJECT_BINARY_DIR}/screenshots ${TRICKPACK_CHEAT_CODE_LINK}
                     ${DEFINITIONS})
    set_tests_properties(e2e_${road} PROPERTIES TIMEOUT 120)
endforeach()
# The main road once more on a high-density screen, with its screenshots at twice the size.
add_test(NAME e2e_main-road_scale2
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/main-road.sh
                 $<TARGET_FILE:trickpack-maker> ${PROJECT_BINARY_DIR}/screenshots/scale2 ${TRICKPACK_CHEAT_CODE_LINK}
                 ${DEFINITIONS})
set_tests_properties(e2e_main-road_scale2 PROPERTIES TIMEOUT 120
                     ENVIRONMENT "QT_SCALE_FACTOR=2;XVFB_SCREEN=2560x2048x24")

# The same roads, the selection test and the windows at three scales on a Wayland compositor.
include(wayland/tests.cmake)

# The private X servers and D-Bus sessions the tests run on are used only once they answer, and
# replaced when they do not.
add_test(NAME servers_answer COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/servers-answer.sh)
set_tests_properties(servers_answer PROPERTIES TIMEOUT 300)

# What a screen reader meets: roles and names in all three windows, focus events in tab order,
# and the panes' text events.
add_test(NAME atspi_screen-reader
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/with-session-bus.sh
                 /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/atspi/screen-reader.py
                 $<TARGET_FILE:trickpack-maker> ${DEFINITIONS_JSON})
set_tests_properties(atspi_screen-reader PROPERTIES TIMEOUT 180)

# The program as Orca speaks it, keys typed through X. Orca refuses to start beside another of
# the same user, so the tests that start it take turns.
add_test(NAME atspi_orca-road
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh ${CMAKE_CURRENT_SOURCE_DIR}/with-accessibility-bus.sh
                 /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/atspi/orca-road.py
                 $<TARGET_FILE:trickpack-maker> ${DEFINITIONS_JSON}
                 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set_tests_properties(atspi_orca-road PROPERTIES TIMEOUT 600 RESOURCE_LOCK orca)

# The sanitized tree runs the suite alone; the plain one checks its packages too.
if(TRICKPACK_SANITIZE)
    include(sanitizers.cmake)
else()
    include(packaging/checks.cmake)
endif()
