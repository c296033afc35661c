#pragma once

#include <cstddef>

// Counts the bytes the calling thread asks the heap for while counting is on:
// malloc, calloc and realloc, which Qt's containers and operator new go through. A copy of a
// big buffer shows as an allocation of its size. Under AddressSanitizer, its allocator hooks do
// the counting.
namespace AllocationCounter {

void start();
// The bytes asked for since start; counting stops.
std::size_t stop();

} // namespace AllocationCounter
