# The sanitized tree's tests, with the settings of cmake/sanitizers.cmake.
get_property(sanitized_tests DIRECTORY PROPERTY TESTS)
trickpack_sanitized_tests(${sanitized_tests})
# The out-of-memory test needs a failed allocation to come back as one (std::bad_alloc), as it does
# without the sanitizer, rather than end the program.
set_property(TEST tst_textfilestore_posix APPEND PROPERTY ENVIRONMENT
             ASAN_OPTIONS=${TRICKPACK_ASAN_OPTIONS}:allocator_may_return_null=1)
# Qt's Wayland platform leaves the clipboard and the selection it offers (protocol objects and the
# QMimeData they hold) to the end of the process, where nothing frees them. The same code of ours
# is checked for leaks on X.
foreach(test IN LISTS sanitized_tests)
    if(test MATCHES "wayland")
        set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ASAN_OPTIONS=${TRICKPACK_ASAN_OPTIONS}:detect_leaks=0)
    endif()
endforeach()
