// Finding a moved library again while audio renders and a host saves and restores on a thread
// of its own: "Locate folder…", a kit's missing pads and a restore that marks pads missing,
// over and over. Under ThreadSanitizer any unsynchronised access is a report.

#include "support/ProcessorHarness.h"
#include "support/RenderThread.h"
#include "support/SampleLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
TEST (MovedLibraryStress, LocatingAndRestoringWhileAudioRendersAndAHostSaves)
{
    TestAudio::TempFolder temp;
    SampleLibrary library (temp / "old/Drums");
    const auto oldFolder = library.folder;

    PellowickAudioProcessor processor;
    processor.loadSampleFolder (library.folder);
    juce::MemoryBlock movedState;
    processor.getStateInformation (movedState);
    const auto savedPaths = processor.samplePaths;
    library.moveTo (temp / "new/Drums");

    std::atomic<bool> stop { false }, badSample { false };
    std::atomic<int> saves { 0 }, unreadableSaves { 0 };

    juce::AudioBuffer<float> block (2, 256);
    juce::MidiBuffer midi;
    for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + pad, (juce::uint8) 100), pad * 16);

    RenderThread audio ([&]
    {
        processor.processBlock (block, midi);
        for (int j = 0; j < block.getNumSamples(); ++j)
            if (! std::isfinite (block.getSample (0, j)))
                badSample.store (true);
    });

    std::thread host ([&] {
        for (int i = 0; ! stop.load(); ++i)
        {
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            auto tree = juce::ValueTree::readFromData (saved.getData(), saved.getSize());
            if (! tree.isValid() || tree.getNumChildren() != PellowickAudioProcessor::numPads)
                unreadableSaves.fetch_add (1);

            if (i % 8 == 7)
                processor.setStateInformation (movedState.getData(), (int) movedState.getSize());

            saves.fetch_add (1);
        }
    });

    juce::Random random (5);
    int missingRead = 0; // the window's read of the missing pads, racing the changes: ThreadSanitizer checks it

    for (int round = 0; round < 120 || saves.load() < 100 || audio.blocksRendered() < 200; ++round)
    {
        const auto pad = random.nextInt (PellowickAudioProcessor::numPads);

        switch (round % 5)
        {
            case 0: processor.setStateInformation (movedState.getData(), (int) movedState.getSize()); break;
            case 1: processor.relocateSamples (library.folder); break;
            case 2: processor.loadSavedSample (pad, savedPaths[(size_t) pad], oldFolder); break; // a kit's pad
            case 3: processor.randomizePad (pad); break;
            default: missingRead += processor.missingSamples.count(); break; // what the window's notice reads
        }
    }

    stop.store (true);
    host.join();
    audio.stop();

    static_cast<void> (missingRead);
    EXPECT_EQ (unreadableSaves.load(), 0);
    EXPECT_FALSE (badSample.load());

    // Whole afterwards: one more relocation finds every pad.
    processor.setStateInformation (movedState.getData(), (int) movedState.getSize());
    EXPECT_EQ (processor.relocateSamples (library.folder), PellowickAudioProcessor::numPads);
}
}
