# The sanitizers, for the sanitized suite's tree (build-asan/) and the fuzz targets' (build-fuzz/)
# alike: AddressSanitizer (leaks too) and UndefinedBehaviorSanitizer, where any report ends the
# program, and the settings their tests run with.
set(TRICKPACK_SANITIZER_COMPILE_OPTIONS
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
set(TRICKPACK_SANITIZER_LINK_OPTIONS -fsanitize=address,undefined)

set(TRICKPACK_ASAN_OPTIONS detect_leaks=1)
# Leaks that libraries outside the project leave at exit, each with its reason.
set(TRICKPACK_LEAK_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/../tests/leak-suppressions.txt)
cmake_path(NORMAL_PATH TRICKPACK_LEAK_SUPPRESSIONS)

# trickpack_sanitized_tests(TEST ...): each test fails on any report of AddressSanitizer,
# LeakSanitizer or UndefinedBehaviorSanitizer, its own or that of a program it starts (the e2e
# scripts' program, the screen reader's), which write to the test's output.
function(trickpack_sanitized_tests)
    foreach(test IN LISTS ARGN)
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
                     ASAN_OPTIONS=${TRICKPACK_ASAN_OPTIONS}
                     UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
                     LSAN_OPTIONS=suppressions=${TRICKPACK_LEAK_SUPPRESSIONS}:print_suppressions=0)
        set_property(TEST ${test} PROPERTY FAIL_REGULAR_EXPRESSION
                     "ERROR: AddressSanitizer" "ERROR: LeakSanitizer" "runtime error:")
    endforeach()
endfunction()
