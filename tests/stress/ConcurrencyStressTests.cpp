// One thread renders blocks with note-ons, as a host's audio thread does, while this thread
// keeps changing the pads every way the window, the kit library and the host can. Under
// ThreadSanitizer any unsynchronised access is a report; without it, this still checks that
// the output stays sane throughout and that, once it is over, every pad plays the file its
// path names.

#include "support/ProcessorHarness.h"
#include "support/RenderThread.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Renders random blocks with random note-ons and notes any sample that is not finite or
// escapes the clipper's range.
class RandomHost
{
public:
    explicit RandomHost (PellowickAudioProcessor& p) : processor (p)
    {
        midi.ensureSize (256);
    }

    void renderBlock()
    {
        auto size = 1 + random.nextInt (1024);
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, size);
        midi.clear();

        for (int n = random.nextInt (4); --n >= 0;)
            midi.addEvent (juce::MidiMessage::noteOn (1, random.nextInt (128), (juce::uint8) (1 + random.nextInt (127))),
                           random.nextInt (size));

        processor.processBlock (block, midi);

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < size; ++j)
                if (! std::isfinite (block.getSample (c, j)) || std::abs (block.getSample (c, j)) > 1.0f)
                    badSample.store (true);
    }

    std::atomic<bool> badSample { false };

private:
    PellowickAudioProcessor& processor;
    juce::AudioBuffer<float> buffer { 2, 4096 };
    juce::MidiBuffer midi;
    juce::Random random { 42 };
};

// What pad i plays alone from a note, rendered until well past its end.
juce::AudioBuffer<float> soloHit (PellowickAudioProcessor& processor, int pad)
{
    return renderBlocks (processor, processor.padLengths[pad] + 512, 512, { { 0, 60 + pad, 127 } });
}

TEST (ConcurrencyStress, EveryCrossThreadPathWhileAudioRenders)
{
    TestAudio::TempFolder folder;
    auto kit = TestAudio::writeSampleFolder (folder / "kit", 16, [] (int i) {
        auto frames = i % 4 == 0 ? 44100 : 50 + 300 * i; // a few long, many short
        return TestAudio::SampleFile { "s" + juce::String (i) + ".wav", 1 + i % 2, frames, i % 3 == 0 ? 48000.0 : 44100.0,
                                       [i] (int c, int f) { return 0.3f * std::sin (0.01f * (float) ((i + 1) * f + c)); } };
    });

    PellowickAudioProcessor processor;
    processor.loadSampleFolder (kit.folder);
    auto savedState = TestState::save (processor);

    RandomHost host (processor);
    RenderThread audio ([&host] { host.renderBlock(); });
    juce::Random random (7);
    int lastHits = 0;

    for (int round = 0; round < 300; ++round)
    {
        auto pad = random.nextInt (PellowickAudioProcessor::numPads);

        switch (round % 8)
        {
            case 0: processor.loadSampleIntoPad (pad, juce::File (kit.paths[random.nextInt (kit.paths.size())])); break;
            case 1: processor.triggerPad (pad, random.nextFloat()); break;
            case 2: processor.randomizeAllPads(); break;
            case 3: processor.randomizePad (pad); break;
            case 4: TestState::restore (processor, savedState); break;
            case 5: processor.loadSampleFolder (kit.folder); break;
            case 6: processor.prepareToPlay (round % 16 == 6 ? 48000.0 : 44100.0, 512); break;
            default:
            {
                // What the window's timer and a kit save read while audio runs.
                auto hits = 0;
                for (auto& counter : processor.hitCounters)
                    hits += counter.load (std::memory_order_relaxed);
                EXPECT_GE (hits, lastHits);
                lastHits = hits;
                TestState::save (processor);
                break;
            }
        }

        processor.triggerPad (random.nextInt (PellowickAudioProcessor::numPads), 1.0f);
    }

    ASSERT_TRUE (audio.waitForBlocks (200)) << "the audio thread kept rendering";
    audio.stop();
    EXPECT_FALSE (host.badSample.load());

    // Once the audio thread is gone, each pad plays exactly what a fresh instance at the same
    // rate plays from the file the pad's path names: no pad was left with another's audio, a
    // stale length or a half-made sample.
    renderBlocks (processor, 65536, 4096); // every pad runs out
    PellowickAudioProcessor reference;
    reference.prepareToPlay (processor.getPadSampleRate(), 512);

    for (int pad = 0; pad < PellowickAudioProcessor::numPads; ++pad)
    {
        SCOPED_TRACE ("pad " + juce::String (pad) + ", " + processor.samplePaths[(size_t) pad]);
        ASSERT_TRUE (kit.paths.contains (processor.samplePaths[(size_t) pad]));
        EXPECT_EQ (processor.sampleNames[(size_t) pad], juce::File (processor.samplePaths[(size_t) pad]).getFileNameWithoutExtension());

        reference.loadSampleIntoPad (pad, juce::File (processor.samplePaths[(size_t) pad]));
        ASSERT_EQ (processor.padLengths[pad], reference.padLengths[pad]);

        auto played = soloHit (processor, pad);
        auto expected = soloHit (reference, pad);
        EXPECT_GT (expected.getMagnitude (0, expected.getNumSamples()), 0.0f);
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < expected.getNumSamples(); ++j)
                ASSERT_EQ (played.getSample (c, j), expected.getSample (c, j)) << "channel " << c << " sample " << j;
    }
}

TestAudio::SampleFolder writeKit (const juce::File& folder, int count)
{
    return TestAudio::writeSampleFolder (folder, count, [] (int i) {
        return TestAudio::SampleFile { "s" + juce::String (i) + ".wav", 1 + i % 2, 200 + 150 * i,
                                       i % 3 == 0 ? 48000.0 : 44100.0, TestAudio::ramp };
    });
}

TEST (ConcurrencyStress, StateCallsFromAnotherThreadWhileTheMessageThreadChangesEverything)
{
    // Hosts may save (autosave) or restore on a thread of their own.
    TestAudio::TempFolder folder;
    auto kit = writeKit (folder / "kit", 14);
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (kit.folder);
    auto savedState = TestState::save (processor);

    // A kit to step back to, as the window's Back does.
    const auto earlierPaths = processor.samplePaths;
    const auto earlierNames = processor.sampleNames;
    const std::array<bool, PellowickAudioProcessor::numPads> earlierLocks = processor.padLocked;

    RandomHost audioHost (processor);
    RenderThread audio ([&audioHost] { audioHost.renderBlock(); });
    std::atomic<bool> stop { false };
    std::atomic<int> saves { 0 }, unreadableSaves { 0 };

    std::thread host ([&] {
        for (int i = 0; ! stop.load(); ++i)
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());

            if (! tree.isValid() || tree.getNumChildren() != PellowickAudioProcessor::numPads)
                unreadableSaves.fetch_add (1);

            if (i % 16 == 15)
                processor.setStateInformation (savedState.getData(), (int) savedState.getSize());

            saves.fetch_add (1);
        }
    });

    juce::Random random (11);

    for (int round = 0; round < 300 || saves.load() < 100; ++round)
    {
        auto pad = random.nextInt (PellowickAudioProcessor::numPads);

        switch (round % 10)
        {
            case 0: processor.loadSampleFolder (kit.folder); break;
            case 1: processor.randomizeAllPads(); break;
            case 2: processor.randomizePad (pad); break;
            case 3: processor.setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
            case 4: processor.loadSampleIntoPad (pad, juce::File (kit.paths[random.nextInt (kit.paths.size())])); break;
            case 5: processor.padLocked[(size_t) pad] = ! processor.padLocked[(size_t) pad]; break; // the window's lock
            case 6: processor.scanSampleFolder(); break;
            case 7: // the window's switches and role menu, which the audio thread (Match Levels) and saves read
                switch ((round / 10) % 4)
                {
                    case 0:  processor.keepRoles = ! processor.keepRoles; break;
                    case 1:  processor.dealByRole = ! processor.dealByRole; break;
                    case 2:  processor.matchLevels = ! processor.matchLevels; break;
                    default: processor.setPadRole (pad, round % 3 == 0 ? PadRoles::Choice() : PadRoles::Choice (Role::ride)); break;
                }
                break;
            case 8: // the window's Back, to the same folder or to one that has gone
                processor.restorePads (folder / (round % 20 == 8 ? "kit" : "gone"), earlierPaths, earlierNames, earlierLocks);
                break;
            default: processor.prepareToPlay (round % 20 == 9 ? 48000.0 : 44100.0, 512); break;
        }
    }

    stop.store (true);
    host.join();
    audio.stop();

    EXPECT_EQ (unreadableSaves.load(), 0);
    EXPECT_FALSE (audioHost.badSample.load());
}

TEST (ConcurrencyStress, ALoadNeverMovesAPadBetweenBlocks)
{
    // Only the audio thread moves a pad: a load stops it when the audio thread picks the new
    // sample up, so a note that has already started the new sample is never cut afterwards.
    TestAudio::TempFolder folder;
    auto file = TestAudio::writeConstant (folder / "long.wav", 44100, 0.5f);
    PellowickAudioProcessor processor;
    processor.loadSampleIntoPad (0, file);

    std::atomic<int> movedBetweenBlocks { 0 };
    juce::AudioBuffer<float> block (2, 64);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); // pad 0 restarts every block

    RenderThread audio ([&] {
        processor.processBlock (block, midi);
        auto atEnd = processor.playPositions[0].load();

        // The time between blocks, as a host's audio thread waits for its next period.
        for (auto until = std::chrono::steady_clock::now() + std::chrono::microseconds (200);
             std::chrono::steady_clock::now() < until;)
            std::this_thread::yield();

        if (processor.playPositions[0].load() != atEnd)
            movedBetweenBlocks.fetch_add (1);
    });

    for (int round = 0; round < 100 || audio.blocksRendered() < 200; ++round)
        processor.loadSampleIntoPad (0, file);

    audio.stop();

    EXPECT_EQ (movedBetweenBlocks.load(), 0);
}
}
