#pragma once

#include <cstddef>

/** The heap this benchmark process holds, and its peak: the C allocator is wrapped (every
    allocation in the process, the framework's, libsoxr's and the codecs' included, goes
    through malloc and its kin), counting each block at its usable size. */
namespace PeakHeap
{
    size_t current() noexcept;
    size_t peak() noexcept;

    /** Starts a new peak from what is held now. */
    void resetPeak() noexcept;
}
