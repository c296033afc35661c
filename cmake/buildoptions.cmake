# The compile and link flags of the project's own targets, as one interface library that each of
# them links (trickpack_target_options), so that nothing outside them (Qt's own targets, a test
# that compiles a single include) is built with them.
add_library(trickpack_options INTERFACE)

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(trickpack_options INTERFACE -Wall -Wextra -Wpedantic)
endif()

# The sanitized suite's tree, with the sanitizers of sanitizers.cmake. Programs, the benchmark and
# packages come from a plain build.
option(TRICKPACK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer, for the tests" OFF)
include(${CMAKE_CURRENT_LIST_DIR}/sanitizers.cmake)
if(TRICKPACK_SANITIZE)
    target_compile_options(trickpack_options INTERFACE ${TRICKPACK_SANITIZER_COMPILE_OPTIONS})
    target_link_options(trickpack_options INTERFACE ${TRICKPACK_SANITIZER_LINK_OPTIONS})
endif()

# The fuzzing tree: the libraries below the pane's view and the libFuzzer targets of tests/fuzz
# alone, built with clang (libFuzzer is clang's) and the same sanitizers, so that a fuzzed input that misbehaves
# ends the run with a report. Each target adds libFuzzer's main itself.
option(TRICKPACK_FUZZ "Build the libraries below the pane's view and their libFuzzer targets only (clang)" OFF)
if(TRICKPACK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TRICKPACK_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++, as the fuzz preset sets)")
    endif()
    target_compile_options(trickpack_options INTERFACE -fsanitize=fuzzer-no-link ${TRICKPACK_SANITIZER_COMPILE_OPTIONS})
    target_link_options(trickpack_options INTERFACE ${TRICKPACK_SANITIZER_LINK_OPTIONS})
endif()

# Windows programs carry MinGW's runtime inside, so that each is one file with no DLL beside it.
if(MINGW)
    target_link_options(trickpack_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()

# Gives a target of the project's the flags above. A static library hands the link flags on to
# whatever links it.
function(trickpack_target_options target)
    target_link_libraries(${target} PRIVATE trickpack_options)
endfunction()
