#pragma once

#include <cstdlib>

// A fuzz target's check: a failed one aborts, which libFuzzer reports with the input that did it.
#define FUZZ_CHECK(condition) ((condition) ? void() : std::abort())
