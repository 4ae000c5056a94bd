#pragma once

#include <chrono>
#include <functional>

namespace TestPolling
{
    /** How long a test waits for something that normally takes milliseconds, before it calls
        it a failure: generous, for a busy shared machine. */
    constexpr std::chrono::milliseconds patience { 30000 };

    /** Checks condition until it holds or timeout has passed, calling step between checks
        (by default a 2 ms sleep). True when the condition held. */
    bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience,
                    const std::function<void()>& step = {});
}
