#pragma once

// Whether this test program runs under AddressSanitizer or ThreadSanitizer. Those builds check
// every memory access and every sample load costs them far more (each load measures its
// loudness in a buffer above the sanitizer's pooled allocation size, so it maps and unmaps
// fresh pages), so a few tests whose point is the statistics of many repetitions, which the
// plain build proves in full, repeat fewer times there. Nothing is skipped: a skip fails the
// test command.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZORVIK_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZORVIK_SANITIZED_BUILD 1
#endif
#endif

namespace TestBuild
{
#ifdef ZORVIK_SANITIZED_BUILD
    constexpr bool sanitized = true;
#else
    constexpr bool sanitized = false;
#endif
}
