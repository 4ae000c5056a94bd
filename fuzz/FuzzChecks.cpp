/*
 * Runs the checks shared by the fuzz targets on a processor. Every failed condition goes through
 * one replaceable handler, which by default prints the message to stderr and aborts. Playback is
 * checked over two blocks: the first carries a note for every pad, and the second carries none.
 */
#include "FuzzChecks.h"

#include "processor/StateBlockCheck.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace FuzzChecks
{
namespace
{
    void printAndAbort (const char* what)
    {
        std::fprintf (stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }

    FailureHandler failureHandler = printAndAbort;
}

void setFailureHandler (FailureHandler handler)
{
    // A null handler puts the default back, so require never calls through a null pointer.
    failureHandler = handler != nullptr ? handler : printAndAbort;
}

void require (bool condition, const char* what)
{
    if (! condition)
        failureHandler (what);
}

void requireCleanPlayback (PellowickAudioProcessor& processor)
{
    constexpr int blockSize = 256;
    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;

    // Pad n gets note 60 + n at sample offset n * 16. For example, pad 3 gets note 63 at offset
    // 48, so the voices start at staggered points within the first block.
    for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + pad, (juce::uint8) 127), pad * 16);

    // The second block plays on from where the first left off, with no new MIDI.
    for (int round = 0; round < 2; ++round)
    {
        block.clear();
        processor.processBlock (block, midi);
        // Clearing the MIDI after the first round means the second block only continues voices
        // that are already playing.
        midi.clear();

        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
            {
                auto sample = block.getSample (c, i);
                // Every channel and every sample is checked, so one bad sample anywhere reports
                // the failure.
                require (std::isfinite (sample) && std::abs (sample) <= 1.0f, "every output sample is finite and within [-1, 1]");
            }
    }
}

void requireReadableState (PellowickAudioProcessor& processor)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    require (StateBlockCheck::isReadable (state.getData(), state.getSize()), "the saved state passes StateBlockCheck");
}
}
