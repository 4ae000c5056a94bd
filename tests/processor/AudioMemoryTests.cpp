// Pad audio is freed soon after the audio thread lets it go, without waiting for another load.

#include "support/MessageLoop.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
TEST (AudioMemory, ReplacedAudioIsFreedSoonWithoutAnotherLoad)
{
    const juce::ScopedJuceInitialiser_GUI messageThread; // this thread runs the message loop
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;

    for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
        processor.loadSampleIntoPad (pad, TestAudio::writeConstant (folder / ("old" + juce::String (pad) + ".wav"), 44100, 0.5f));

    renderBlocks (processor, 64, 64);
    std::vector<std::weak_ptr<const juce::AudioBuffer<float>>> oldAudio;

    for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
    {
        oldAudio.push_back (processor.padBuffers.watch (pad));
        processor.loadSampleIntoPad (pad, TestAudio::writeConstant (folder / ("new" + juce::String (pad) + ".wav"), 100, 0.25f));
    }

    renderBlocks (processor, 64, 64); // the audio thread takes the new samples up and lets the old ones go

    auto allFreed = [&] {
        return std::all_of (oldAudio.begin(), oldAudio.end(), [] (auto& audio) { return audio.expired(); });
    };

    EXPECT_TRUE (MessageLoop::runUntil (allFreed)) << "the old audio is freed with no other load or deal";
    EXPECT_EQ (processor.padLengths[0], 100);
}
}
