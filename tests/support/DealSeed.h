#pragma once

#include <juce_core/juce_core.h>

/** Every test that links the processor's test support starts with the dealing generator of its
    thread seeded afresh, and a failing test prints that seed: running it again with
    ZORVIK_TEST_SEED=<seed> deals exactly the same pads. */
namespace DealSeed
{
    /** The seed the running test started with. */
    juce::int64 current();
}
