/*
 * Writes thirteen 44.1 kHz files into a temporary folder when constructed, each file holding one
 * constant value, and builds host state bytes for them through TestState. Every state it builds
 * names twelve pads.
 */
#include "HostKit.h"

#include "support/StateBuilder.h"

namespace
{
    constexpr int loud = 12; // file 12 is at full scale, files 0 to 11 at their levels
}

HostKit::HostKit()
    : samples (TestAudio::writeSampleFolder (folder.get(), 13, [] (int k) {
          // File 12 holds 1.0, and any other file k holds level (k), so file 3 holds 0.2.
          auto value = k == loud ? 1.0f : level (k);
          return TestAudio::SampleFile { "level" + juce::String (k) + ".wav", 1, frames, 44100.0, [value] (int, int) { return value; } };
      }))
{
}

juce::MemoryBlock HostKit::stateWithPad0 (int k) const
{
    juce::StringArray paths (samples.paths[k]);
    // Empty paths fill pads 1 to 11.
    while (paths.size() < 12)
        paths.add ({});
    return TestState::kit (samples.folder, paths);
}

juce::MemoryBlock HostKit::loudState() const
{
    juce::StringArray paths;
    for (int i = 0; i < 12; ++i)
        paths.add (samples.paths[loud]);
    return TestState::kit (samples.folder, paths);
}

juce::MemoryBlock HostKit::everyPadState() const
{
    std::vector<TestState::Pad> pads;
    for (int k = 0; k < 12; ++k)
        pads.push_back ({ k % 4 == 1, samples.paths[k], {} });
    return TestState::bytes (TestState::tree (samples.folder.getFullPathName(), true, pads));
}
