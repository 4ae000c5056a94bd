#pragma once

#include "processor/PluginProcessor.h"

/** What every fuzz target asks of the plug-in after any input. A failed check prints what
    failed and aborts, which libFuzzer reports as a crash and keeps the input. */
namespace FuzzChecks
{
    /** Plays every pad from one block of MIDI: each output sample must be finite and
        within [-1, 1]. The processor must have been prepared. */
    void requireCleanPlayback (PellowickAudioProcessor& processor);

    /** The state the processor saves now must pass StateBlockCheck. */
    void requireReadableState (PellowickAudioProcessor& processor);

    /** Aborts with the message when the condition is false. */
    void require (bool condition, const char* what);
}
