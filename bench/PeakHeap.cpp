/*
 * Replaces malloc and its kin with wrappers that forward to glibc's __libc_* functions. The
 * wrappers add or subtract each block's usable size on a shared total and raise a high-water mark
 * when the total passes it. These counters are relaxed atomics, so allocations made on any thread
 * are counted.
 */
#include "PeakHeap.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>

extern "C"
{
    // Calling these instead of malloc keeps the wrappers from recursing into themselves.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    std::atomic<size_t> held { 0 }, highest { 0 };

    void* counted (void* block) noexcept
    {
        if (block != nullptr)
        {
            // Counting and uncounting both use the block's usable size, so the two balance.
            // fetch_add returns the old total, so the size is added again to get the new one.
            auto now = held.fetch_add (malloc_usable_size (block), std::memory_order_relaxed) + malloc_usable_size (block);
            auto previous = highest.load (std::memory_order_relaxed);

            // On failure, compare_exchange_weak reloads previous, so the loop stops once the peak
            // is at least now.
            while (now > previous && ! highest.compare_exchange_weak (previous, now, std::memory_order_relaxed)) {}
        }

        return block;
    }

    void uncount (void* block) noexcept
    {
        if (block != nullptr)
            held.fetch_sub (malloc_usable_size (block), std::memory_order_relaxed);
    }
}

namespace PeakHeap
{
size_t current() noexcept { return held.load(); }
size_t peak() noexcept { return highest.load(); }
void resetPeak() noexcept { highest.store (held.load()); }
}

extern "C"
{
    void* malloc (size_t size) { return counted (__libc_malloc (size)); }
    void* calloc (size_t count, size_t size) { return counted (__libc_calloc (count, size)); }
    void free (void* block) { uncount (block); __libc_free (block); }

    void* realloc (void* block, size_t size)
    {
        // The old block is uncounted before the call, while its size can still be read.
        uncount (block);
        auto* moved = __libc_realloc (block, size);

        // A failed realloc leaves the old block in place.
        return counted (moved != nullptr || size == 0 ? moved : block);
    }

    void* memalign (size_t alignment, size_t size) { return counted (__libc_memalign (alignment, size)); }
    void* aligned_alloc (size_t alignment, size_t size) { return counted (__libc_memalign (alignment, size)); }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        // The alignment must be a power of two and a multiple of the pointer size. For example, 24
        // on a 64-bit build passes the first test, but 24 & 23 is 16, so the call returns EINVAL.
        if (alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        auto* block = counted (__libc_memalign (alignment, size));

        if (block == nullptr)
            return ENOMEM;

        *result = block;
        return 0;
    }
}
