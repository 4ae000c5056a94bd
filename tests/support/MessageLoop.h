#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** The message loop, run by hand on a test's thread (which must be the message thread). */
namespace MessageLoop
{
    /** Dispatches messages until done() holds or the timeout passes; returns done(). */
    bool runUntil (const std::function<bool()>& done, int timeoutMs = 10000);
}
