# The sanitized tree's tests, with the settings of cmake/sanitizers.cmake.
get_property(sanitized_tests DIRECTORY PROPERTY TESTS)
trickpack_sanitized_tests(${sanitized_tests})
# The out-of-memory test needs a failed allocation to come back as one (std::bad_alloc), as it does
# without the sanitizer, rather than end the program.
set_property(TEST tst_textfilestore_posix APPEND PROPERTY ENVIRONMENT
             ASAN_OPTIONS=${TRICKPACK_ASAN_OPTIONS}:allocator_may_return_null=1)
