#include "allocationcounter.h"


namespace {

// Only the thread that started counting: what Qt's other threads do meanwhile is theirs.
thread_local bool counting = false;
std::size_t counted = 0;

void count(std::size_t bytes)
{
    if (counting)
        counted += bytes;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void *, std::size_t),
                                                         void (*)(const volatile void *));

namespace {

[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void *, std::size_t bytes) { count(bytes); }, [](const volatile void *) {});

} // namespace

#else

// glibc's own allocator under its internal names: the program's malloc stands in front of it.
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);

void *malloc(std::size_t bytes)
{
    count(bytes);
    return __libc_malloc(bytes);
}

void *calloc(std::size_t items, std::size_t bytes)
{
    count(items * bytes);
    return __libc_calloc(items, bytes);
}

void *realloc(void *block, std::size_t bytes)
{
    count(bytes);
    return __libc_realloc(block, bytes);
}
}

#endif

void AllocationCounter::start()
{
    counted = 0;
    counting = true;
}

std::size_t AllocationCounter::stop()
{
    counting = false;
    return counted;
}
