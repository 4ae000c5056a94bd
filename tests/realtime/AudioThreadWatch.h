#pragma once

#include <atomic>

/** Counts what a watched thread does that an audio thread must never do. The counts come
    from the global allocation functions, replaced in this binary down to malloc, realloc and
    free (or, under a sanitizer, from its allocation hooks), and from interposed pthread lock
    and file-open calls. */
namespace AudioThreadWatch
{
    struct Counts
    {
        std::atomic<long> allocations { 0 }, frees { 0 }, locks { 0 }, fileOpens { 0 };
    };

    Counts& counts();

    /** Marks the calling thread as watched, or no longer. */
    void watchThisThread (bool shouldBeWatched) noexcept;

    /** Marks the calling thread as watched while the scope lives. */
    struct Scope
    {
        Scope();
        ~Scope();
    };

    bool isWatched() noexcept;
}
