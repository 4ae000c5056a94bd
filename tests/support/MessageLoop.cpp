#include "MessageLoop.h"

#include <juce_events/juce_events.h>

#include <thread>

namespace juce
{
    // The message loop's own step, from juce_events: dispatches what is pending and returns.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace MessageLoop
{
void dispatchPending()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}

bool runUntil (const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    return TestPolling::waitUntil (condition, timeout, []
    {
        dispatchPending();
        std::this_thread::sleep_for (std::chrono::milliseconds (2)); // nothing pending: look again shortly
    });
}
}
