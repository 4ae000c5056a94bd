#pragma once

#include "Polling.h"

#include <functional>

/** The framework's message loop, run by hand on a test's thread (which must be the message
    thread), as a host's message thread runs it. */
namespace MessageLoop
{
    /** Dispatches every message already waiting, then returns. */
    void dispatchPending();

    /** Dispatches messages until the condition holds or the timeout passes; true when it held.
        Waits by polling, never for a fixed time. */
    bool runUntil (const std::function<bool()>& condition,
                   std::chrono::milliseconds timeout = TestPolling::patience);
}
