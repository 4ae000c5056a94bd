// Host state bytes given to setStateInformation, over a processor that already plays two pads.

#include "FuzzChecks.h"
#include "FuzzSandbox.h"
#include "FuzzInputs.h"

#include "processor/StateBlockCheck.h"

#include <cstdint>
#include <limits>

namespace
{
    // Recurses through every child. It is true only when each property value, read as text, passes
    // FuzzSandbox::staysInside; a tree without properties or children passes.
    bool treeStaysInside (const juce::ValueTree& tree)
    {
        for (int i = 0; i < tree.getNumProperties(); ++i)
            if (! FuzzSandbox::staysInside (tree[tree.getPropertyName (i)].toString()))
                return false;

        for (const auto& child : tree)
            if (! treeStaysInside (child))
                return false;

        return true;
    }

    // A block the check refuses reaches nothing; one it accepts is read here first to see
    // which paths it names.
    bool namesOnlySandboxPaths (const uint8_t* data, size_t size)
    {
        // A refused block never reaches the pads, so there is nothing to vet and it is let through
        // to the refusal check below.
        if (! StateBlockCheck::isReadable (data, size))
            return true;

        return treeStaysInside (juce::ValueTree::readFromData (data, size));
    }

    juce::MemoryBlock savedState (PellowickAudioProcessor& processor)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }
}

void FuzzInputs::prepareState()
{
    FuzzSandbox::sampleFolder();
}

int FuzzInputs::checkState (const uint8_t* data, size_t size)
{
    // setStateInformation takes an int size, so a larger input would wrap in the cast below.
    // Returning -1 tells libFuzzer to keep this input out of its corpus.
    if (size > (size_t) std::numeric_limits<int>::max() || ! namesOnlySandboxPaths (data, size))
        return -1;

    PellowickAudioProcessor processor;
    auto samples = FuzzSandbox::sampleFiles();
    // Two loaded pads, one of them locked, give a refused block real state to leave untouched.
    processor.loadSampleIntoPad (0, samples[0]);
    processor.loadSampleIntoPad (5, samples[1]);
    processor.padLocked[5] = true;
    const auto before = savedState (processor);

    processor.setStateInformation (data, (int) size);

    // For a refused block, the saved state must match the one taken before, byte for byte.
    if (! StateBlockCheck::isReadable (data, size))
        FuzzChecks::require (savedState (processor) == before, "a refused state block changes nothing");

    // Whatever was accepted must then play without faults and save a state that reads back.
    processor.prepareToPlay (48000.0, 256);
    FuzzChecks::requireCleanPlayback (processor);
    FuzzChecks::requireReadableState (processor);
    return 0;
}
