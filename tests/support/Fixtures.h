#pragma once

#include <juce_core/juce_core.h>

/** A file of tests/fixtures (ZORVIK_FIXTURES overrides the folder). Header-only, so that the
    folder the test target is built with applies. */
inline juce::File fixtureFile (const juce::String& name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("ZORVIK_FIXTURES", ZORVIK_FIXTURES_DEFAULT)).getChildFile (name);
}

inline juce::MemoryBlock fixtureBytes (const juce::String& name)
{
    juce::MemoryBlock bytes;
    fixtureFile (name).loadFileAsData (bytes);
    return bytes;
}
