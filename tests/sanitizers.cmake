# The sanitized tree's tests: each fails on any report of AddressSanitizer, LeakSanitizer or
# UndefinedBehaviorSanitizer, its own or that of a program it starts (the e2e scripts' program,
# the screen reader's), which write to the test's output.
# intercept_tls_get_addr=0: LSan's hook on glibc's __tls_get_addr was needed off on Debian 12 in
# an earlier sanitized run of the suite (not reproduced since; kept off as the known-good setting).
set(asan_options detect_leaks=1:intercept_tls_get_addr=0)
set(sanitizer_environment
    ASAN_OPTIONS=${asan_options}
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/leak-suppressions.txt:print_suppressions=0)
get_property(sanitized_tests DIRECTORY PROPERTY TESTS)
foreach(test IN LISTS sanitized_tests)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${sanitizer_environment})
    set_property(TEST ${test} PROPERTY FAIL_REGULAR_EXPRESSION "ERROR: AddressSanitizer" "ERROR: LeakSanitizer"
                                                                "runtime error:")
endforeach()
# The out-of-memory test needs a failed allocation to come back as one (std::bad_alloc), as it does
# without the sanitizer, rather than end the program.
set_property(TEST tst_textfilestore_posix APPEND PROPERTY ENVIRONMENT
             ASAN_OPTIONS=${asan_options}:allocator_may_return_null=1)
# Qt's Wayland platform leaves the clipboard and the selection it offers (protocol objects and the
# QMimeData they hold) to the end of the process, where nothing frees them. The same code of ours
# is checked for leaks on X.
foreach(test IN LISTS sanitized_tests)
    if(test MATCHES "wayland")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ASAN_OPTIONS=${asan_options}:detect_leaks=0)
    endif()
endforeach()
