// One thread renders blocks with note-ons, as a host's audio thread does, while this thread
// keeps changing the pads every way the window, the kit library and the host can. Under
// ThreadSanitizer any unsynchronised access is a report; without it, this still checks that
// the output stays sane throughout.

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
class AudioThread
{
public:
    explicit AudioThread (PellowickAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        stop.store (true);
        thread.join();
    }

    int blocksRendered() const { return blocks.load(); }
    bool sawBadSample() const { return badSample.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 4096);
        juce::MidiBuffer midi;
        midi.ensureSize (256);
        juce::Random random (42);

        while (! stop.load())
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

            blocks.fetch_add (1);
        }
    }

    PellowickAudioProcessor& processor;
    std::atomic<bool> stop { false }, badSample { false };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};

TEST (ConcurrencyStress, EveryCrossThreadPathWhileAudioRenders)
{
    TestAudio::TempFolder folder;
    juce::StringArray files;

    for (int i = 0; i < 16; ++i)
    {
        auto frames = i % 4 == 0 ? 44100 : 50 + 300 * i; // a few long, many short
        auto rate = i % 3 == 0 ? 48000.0 : 44100.0;
        files.add (TestAudio::write (folder / ("kit/s" + juce::String (i) + ".wav"), 1 + i % 2, frames, rate,
                                     [i] (int c, int f) { return 0.3f * std::sin (0.01f * (float) ((i + 1) * f + c)); }).getFullPathName());
    }

    PellowickAudioProcessor processor;
    processor.loadSampleFolder (folder / "kit");
    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    {
        AudioThread audio (processor);
        juce::Random random (7);
        int lastHits = 0;

        for (int round = 0; round < 300; ++round)
        {
            auto pad = random.nextInt (PellowickAudioProcessor::numPads);

            switch (round % 8)
            {
                case 0: processor.loadSampleIntoPad (pad, juce::File (files[random.nextInt (files.size())])); break;
                case 1: processor.triggerPad (pad, random.nextFloat()); break;
                case 2: processor.randomizeAllPads(); break;
                case 3: processor.randomizePad (pad); break;
                case 4: processor.setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
                case 5: processor.loadSampleFolder (folder / "kit"); break;
                case 6: processor.prepareToPlay (round % 16 == 6 ? 48000.0 : 44100.0, 512); break;
                default:
                {
                    // What the window's timer and a kit save read while audio runs.
                    auto hits = 0;
                    for (auto& counter : processor.hitCounters)
                        hits += counter.load (std::memory_order_relaxed);
                    EXPECT_GE (hits, lastHits);
                    lastHits = hits;
                    juce::MemoryBlock state;
                    processor.getStateInformation (state);
                    break;
                }
            }

            processor.triggerPad (random.nextInt (PellowickAudioProcessor::numPads), 1.0f);
        }

        while (audio.blocksRendered() < 200)
            std::this_thread::yield();

        EXPECT_FALSE (audio.sawBadSample());
    }

    // Once the audio thread is gone the processor is still whole and playable.
    auto out = renderBlocks (processor, 256, 256, { { 0, 60, 127 } });
    EXPECT_TRUE (std::isfinite (out.getSample (0, 10)));
}

juce::StringArray writeKit (const TestAudio::TempFolder& folder, int count)
{
    juce::StringArray files;

    for (int i = 0; i < count; ++i)
        files.add (TestAudio::write (folder / ("kit/s" + juce::String (i) + ".wav"), 1 + i % 2, 200 + 150 * i, i % 3 == 0 ? 48000.0 : 44100.0,
                                     TestAudio::ramp).getFullPathName());

    return files;
}

TEST (ConcurrencyStress, StateCallsFromAnotherThreadWhileTheMessageThreadChangesEverything)
{
    // Hosts may save (autosave) or restore on a thread of their own.
    TestAudio::TempFolder folder;
    auto files = writeKit (folder, 14);
    PellowickAudioProcessor processor;
    processor.loadSampleFolder (folder / "kit");
    juce::MemoryBlock savedState;
    processor.getStateInformation (savedState);

    // A kit to step back to, as the window's Back does.
    const auto earlierPaths = processor.samplePaths;
    const auto earlierNames = processor.sampleNames;
    const std::array<bool, PellowickAudioProcessor::numPads> earlierLocks = processor.padLocked;

    AudioThread audio (processor);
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
            case 0: processor.loadSampleFolder (folder / "kit"); break;
            case 1: processor.randomizeAllPads(); break;
            case 2: processor.randomizePad (pad); break;
            case 3: processor.setStateInformation (savedState.getData(), (int) savedState.getSize()); break;
            case 4: processor.loadSampleIntoPad (pad, juce::File (files[random.nextInt (files.size())])); break;
            case 5: processor.padLocked[(size_t) pad] = ! processor.padLocked[(size_t) pad]; break; // the window's lock
            case 6: processor.scanSampleFolder(); break;
            case 7: processor.keepRoles = ! processor.keepRoles; break; // the window's Keep Roles switch
            case 8: // the window's Back, to the same folder or to one that has gone
                processor.restorePads (folder / (round % 20 == 8 ? "kit" : "gone"), earlierPaths, earlierNames, earlierLocks);
                break;
            default: processor.prepareToPlay (round % 20 == 9 ? 48000.0 : 44100.0, 512); break;
        }
    }

    stop.store (true);
    host.join();

    EXPECT_EQ (unreadableSaves.load(), 0);
    EXPECT_FALSE (audio.sawBadSample());
}

TEST (ConcurrencyStress, ALoadNeverMovesAPadBetweenBlocks)
{
    // Only the audio thread moves a pad: a load stops it when the audio thread picks the new
    // sample up, so a note that has already started the new sample is never cut afterwards.
    TestAudio::TempFolder folder;
    auto file = TestAudio::writeConstant (folder / "long.wav", 44100, 0.5f);
    PellowickAudioProcessor processor;
    processor.loadSampleIntoPad (0, file);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 }, movedBetweenBlocks { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> block (2, 64);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0); // pad 0 restarts every block

        while (! stop.load())
        {
            processor.processBlock (block, midi);
            auto atEnd = processor.playPositions[0].load();

            // The time between blocks, as a host's audio thread waits for its next period.
            for (auto until = std::chrono::steady_clock::now() + std::chrono::microseconds (200);
                 std::chrono::steady_clock::now() < until;)
                std::this_thread::yield();

            if (processor.playPositions[0].load() != atEnd)
                movedBetweenBlocks.fetch_add (1);

            blocks.fetch_add (1);
        }
    });

    for (int round = 0; round < 100 || blocks.load() < 200; ++round)
        processor.loadSampleIntoPad (0, file);

    stop.store (true);
    audio.join();

    EXPECT_EQ (movedBetweenBlocks.load(), 0);
}
}
