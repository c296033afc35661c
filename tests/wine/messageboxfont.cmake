# Message boxes at 150 % display scaling, on a private X server: each text drawn whole.
set(MESSAGE_BOX_TEST_DPI 144)
qt_add_executable(tst_messageboxfont wine/tst_messageboxfont.cpp)
target_link_libraries(tst_messageboxfont PRIVATE trickpack_ui Qt6::Test)
target_include_directories(tst_messageboxfont PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(tst_messageboxfont PRIVATE TRICKPACK_TEST_DPI=${MESSAGE_BOX_TEST_DPI})
add_test(NAME wine_tst_messageboxfont
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/at-dpi.sh
                 ${MESSAGE_BOX_TEST_DPI} ${CMAKE_CURRENT_SOURCE_DIR}/wine/run.sh --shown
                 $<TARGET_FILE:tst_messageboxfont>)
set_tests_properties(wine_tst_messageboxfont PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}" TIMEOUT 300)
list(APPEND wine_tests wine_tst_messageboxfont)
