#pragma once

#include <chrono>
#include <functional>

namespace TestPolling
{
    /** Sanitizer builds run everything several times slower; their deadlines stretch by this
        factor, as their CTest timeouts do (ZORVIK_TIMEOUT_SCALE, set by the build). */
    constexpr int sanitizerStretch = ZORVIK_TIMEOUT_SCALE;

    /** How long a test waits for something that normally takes milliseconds, before it calls
        it a failure: generous, for a busy shared machine, and stretched in sanitizer builds. */
    constexpr std::chrono::milliseconds patience { 30000 * sanitizerStretch };

    /** Checks condition until it holds or timeout has passed, calling step between checks
        (by default a 2 ms sleep). True when the condition held. */
    bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience,
                    const std::function<void()>& step = {});
}
