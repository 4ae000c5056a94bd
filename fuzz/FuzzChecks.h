#pragma once

#include "processor/PluginProcessor.h"

/** What every fuzz target asks of the plug-in after any input. A failed check goes to the
    failure handler: by default it prints what failed and aborts, which libFuzzer reports as a
    crash and keeps the input; the test suite installs one that fails the test instead. */
namespace FuzzChecks
{
    using FailureHandler = void (*) (const char* what);

    /** Replaces the failure handler (nullptr: back to print and abort). Not thread-safe: call
        it before the first check. */
    void setFailureHandler (FailureHandler handler);

    /** Plays every pad from one block of MIDI: each output sample must be finite and
        within [-1, 1]. The processor must have been prepared. */
    void requireCleanPlayback (PellowickAudioProcessor& processor);

    /** The state the processor saves now must pass StateBlockCheck. */
    void requireReadableState (PellowickAudioProcessor& processor);

    /** Reports the message to the failure handler when the condition is false. */
    void require (bool condition, const char* what);
}
