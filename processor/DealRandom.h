#pragma once

#include <juce_core/juce_core.h>

/** The generator that deals pads on the calling thread: one per thread, seeded from the clock,
    because the framework's shared system generator is not safe to draw from on two threads at
    once. Seeding it (tests do) makes the deals that follow on this thread repeat exactly. */
juce::Random& dealRandom() noexcept;
