# Message boxes at 150 % display scaling, on a private X server: each text drawn whole.
set(MESSAGE_BOX_TEST_DPI 144)
trickpack_add_test_program(tst_messageboxfont SOURCE wine/tst_messageboxfont.cpp LIBRARIES trickpack_ui)
target_compile_definitions(tst_messageboxfont PRIVATE TRICKPACK_TEST_DPI=${MESSAGE_BOX_TEST_DPI})
add_test(NAME wine_tst_messageboxfont
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/with-xvfb.sh bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/at-dpi.sh
                 ${MESSAGE_BOX_TEST_DPI} ${CMAKE_CURRENT_SOURCE_DIR}/wine/run.sh --shown
                 $<TARGET_FILE:tst_messageboxfont>)
set_tests_properties(wine_tst_messageboxfont PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}" TIMEOUT 300)
list(APPEND wine_tests wine_tst_messageboxfont)
