/*
 * Polls a condition until a steady-clock deadline passes, running the caller's step, or else a
 * short sleep, between checks.
 */
#include "Polling.h"

#include <thread>

namespace TestPolling
{
bool waitUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout, const std::function<void()>& step)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;

    for (;;)
    {
        if (condition())
            return true;

        // Past the deadline the condition gets one last check, so a result reached during the
        // final step still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return condition();

        if (step)
            step();
        else
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}
}
