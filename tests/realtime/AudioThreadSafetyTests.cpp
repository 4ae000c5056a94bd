// processBlock on the audio thread allocates, frees, locks and opens nothing, while the
// message thread keeps loading pads, dealing, restoring state and changing the rate.

#include "AudioThreadWatch.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <mutex>

#include <thread>

namespace
{
TEST (AudioThreadSafety, ProcessBlockNeverAllocatesLocksOrOpensFiles)
{
    TestAudio::TempFolder folder;
    juce::StringArray files;
    for (int i = 0; i < 14; ++i)
        files.add (TestAudio::write (folder / ("kit/s" + juce::String (i) + ".wav"), 2, 500 + 4000 * (i % 3), i % 2 == 0 ? 44100.0 : 48000.0,
                                     TestAudio::ramp).getFullPathName());

    PellowickAudioProcessor processor;
    processor.loadSampleFolder (folder / "kit");
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    // Everything the audio thread touches is made before it starts.
    std::vector<juce::MidiBuffer> midiVariants (8);
    for (int v = 0; v < 8; ++v)
        for (int n = 0; n < v; ++n)
            midiVariants[(size_t) v].addEvent (juce::MidiMessage::noteOn (1 + n, 36 + 7 * n + v, (juce::uint8) (20 + 13 * n)), (n * 61) % 256);
    juce::AudioBuffer<float> buffer (2, 256);
    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };

    std::thread audio ([&] {
        AudioThreadWatch::Scope watch;
        for (long block = 0; ! stop.load (std::memory_order_relaxed); ++block)
        {
            processor.processBlock (buffer, midiVariants[(size_t) (block % 8)]);
            blocks.store (block + 1, std::memory_order_relaxed);
        }
    });

    for (int round = 0; round < 120 || blocks.load() < 2000; ++round)
    {
        switch (round % 6)
        {
            case 0: processor.loadSampleIntoPad (round % 12, juce::File (files[round % files.size()])); break;
            case 1: processor.randomizeAllPads(); break;
            case 2: processor.setStateInformation (state.getData(), (int) state.getSize()); break;
            case 3: processor.loadSampleFolder (folder / "kit"); break;
            case 4: processor.prepareToPlay (round % 12 == 4 ? 96000.0 : 44100.0, 256); break;
            default: processor.triggerPad (round % 12, 0.7f); break;
        }
    }

    stop.store (true);
    audio.join();

    auto& counts = AudioThreadWatch::counts();
    EXPECT_EQ (counts.allocations.load(), 0);
    EXPECT_EQ (counts.frees.load(), 0);
    EXPECT_EQ (counts.locks.load(), 0);
    EXPECT_EQ (counts.fileOpens.load(), 0);
    EXPECT_GE (blocks.load(), 2000);
}

TEST (AudioThreadSafety, TheWatchSeesWhatItShould)
{
    // The watch must catch each kind, or the zeros above would prove nothing.
    auto& counts = AudioThreadWatch::counts();
    auto allocations = counts.allocations.load(), frees = counts.frees.load();
    auto locks = counts.locks.load(), fileOpens = counts.fileOpens.load();
    {
        AudioThreadWatch::Scope watch;
        delete new int (3);
        std::mutex mutex;
        mutex.lock();
        mutex.unlock();
        juce::File ("/proc/self/status").loadFileAsString();
    }

    EXPECT_GT (counts.allocations.load(), allocations);
    EXPECT_GT (counts.frees.load(), frees);
    EXPECT_GT (counts.locks.load(), locks);
    EXPECT_GT (counts.fileOpens.load(), fileOpens);
}
}
