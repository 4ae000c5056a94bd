// What a demanding host and a plug-in validator do to the built plug-in: many instances,
// repeated prepare and release, every block size and rate with MIDI anywhere, state calls
// while audio renders, and state before the first prepare.

#include "HostKit.h"
#include "VstHost.h"
#include "support/RenderThread.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
void expectSane (const juce::AudioBuffer<float>& audio, const juce::String& context)
{
    for (int c = 0; c < audio.getNumChannels(); ++c)
        for (int j = 0; j < audio.getNumSamples(); ++j)
        {
            auto sample = audio.getSample (c, j);
            ASSERT_TRUE (std::isfinite (sample) && std::abs (sample) <= 1.0f) << context << " channel " << c << " sample " << j << ": " << sample;
        }
}

std::vector<std::tuple<int, int, int>> randomNotes (juce::Random& random, int numSamples, int count)
{
    std::vector<std::tuple<int, int, int>> notes;
    for (int i = 0; i < count; ++i)
        notes.emplace_back (random.nextInt (juce::jmax (1, numSamples)), random.nextInt (128), 1 + random.nextInt (127));
    std::sort (notes.begin(), notes.end());
    return notes;
}

TEST (HostConformance, ManyInstancesLiveTogetherAndStayIndependent)
{
    HostKit kit;
    std::vector<std::unique_ptr<juce::AudioPluginInstance>> instances;

    // Instance k plays a constant of its own level on pad 0, so each output names its owner.
    for (int k = 0; k < 12; ++k)
    {
        instances.push_back (VstHost::create());
        ASSERT_NE (instances.back(), nullptr);
        VstHost::setComponentState (*instances.back(), kit.stateWithPad0 (k));
    }

    for (int k = 0; k < 12; ++k)
    {
        auto out = VstHost::render (*instances[(size_t) k], 256, 256, { { 0, 60, 127 } });
        EXPECT_FLOAT_EQ (out.getSample (0, 100), std::tanh (0.7f * HostKit::level (k))) << "instance " << k;
    }

    // Destroy them out of order, and churn through more.
    for (auto index : { 5, 0, 11, 3, 7, 1, 9, 2, 10, 4, 8, 6 })
        instances[(size_t) index].reset();

    for (int round = 0; round < 20; ++round)
    {
        auto a = VstHost::create (48000.0, 128);
        auto b = VstHost::create (96000.0, 64);
        ASSERT_TRUE (a != nullptr && b != nullptr);
        expectSane (VstHost::render (*a, 512, 128, { { 3, 61, 90 } }), "churn");
    }
}

TEST (HostConformance, EveryBlockSizeAtEveryRatePlaysWhatOneBlockPlays)
{
    // Two instances with the same kit get the same notes at the same times, one in blocks of
    // the size under test, the other in a single block: their audio must be identical, sample
    // for sample, pads still ringing from one size into the next included.
    constexpr int longest = 8192;
    HostKit kit;
    auto chunked = VstHost::create (44100.0, longest, false);
    auto whole = VstHost::create (44100.0, longest, false);
    ASSERT_TRUE (chunked != nullptr && whole != nullptr);
    juce::Random random (99);
    float peak = 0.0f;

    for (auto rate : { 22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        for (auto* instance : { chunked.get(), whole.get() })
        {
            instance->releaseResources();
            VstHost::setComponentState (*instance, kit.loudState());
            instance->setRateAndBufferSizeDetails (rate, longest);
            instance->prepareToPlay (rate, longest);
        }

        for (auto blockSize : { 0, 1, 7, 64, 511, 4096 })
        {
            SCOPED_TRACE ("rate " + juce::String (rate) + ", block size " + juce::String (blockSize));

            if (blockSize == 0)
            {
                // An empty block still takes its note: both start pad 0 from the next block.
                for (auto* instance : { chunked.get(), whole.get() })
                {
                    juce::AudioBuffer<float> empty (2, 0);
                    juce::MidiBuffer midi;
                    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 127), 0);
                    instance->processBlock (empty, midi);
                }
                continue;
            }

            auto length = juce::jmin (longest, blockSize * 40);
            auto notes = randomNotes (random, length, 40);
            auto out = VstHost::render (*chunked, length, blockSize, notes);
            auto expected = VstHost::render (*whole, length, length, notes);

            for (int c = 0; c < 2; ++c)
                for (int j = 0; j < length; ++j)
                    ASSERT_EQ (out.getSample (c, j), expected.getSample (c, j)) << "channel " << c << " sample " << j;

            expectSane (out, "");
            peak = juce::jmax (peak, out.getMagnitude (0, length));
        }
    }

    EXPECT_GT (peak, 0.9f) << "the loud kit really played";
}

TEST (HostConformance, StateCallsWhileAnotherThreadRenders)
{
    HostKit kit;
    auto instance = VstHost::create (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    VstHost::setComponentState (*instance, kit.loudState());

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    for (int i = 0; i < 12; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i, (juce::uint8) 100), i * 20);
    std::atomic<bool> insane { false };

    RenderThread audio ([&]
    {
        buffer.clear();
        instance->processBlock (buffer, midi);
        for (int j = 0; j < 256; ++j)
            if (! std::isfinite (buffer.getSample (0, j)) || std::abs (buffer.getSample (0, j)) > 1.0f)
                insane.store (true);
    });

    for (int round = 0; round < 60 || audio.blocksRendered() < 500; ++round)
    {
        TestState::restore (*instance, TestState::save (*instance));
        VstHost::setComponentState (*instance, round % 2 == 0 ? kit.loudState() : kit.stateWithPad0 (round % 12));
    }

    audio.stop();
    EXPECT_FALSE (insane.load());

    // Whatever state call came last, the instance now plays exactly that kit.
    auto reference = VstHost::create (48000.0, 256);
    ASSERT_NE (reference, nullptr);
    auto saved = TestState::save (*instance);
    TestState::restore (*reference, saved);
    TestState::restore (*instance, saved); // stops whatever still rings, as the restore above does
    ASSERT_EQ (TestState::save (*reference), saved);
    auto expected = VstHost::render (*reference, 8192, 256, { { 0, 60, 127 } });
    auto out = VstHost::render (*instance, 8192, 256, { { 0, 60, 127 } });
    for (int j = 0; j < 8192; ++j)
        ASSERT_EQ (out.getSample (0, j), expected.getSample (0, j)) << j;
}

TEST (HostConformance, StateSetBeforeTheFirstPrepareIsConvertedToTheHostRate)
{
    HostKit kit;
    auto instance = VstHost::create (48000.0, 512, false);
    ASSERT_NE (instance, nullptr);

    VstHost::setComponentState (*instance, kit.stateWithPad0 (3)); // a 44.1 kHz file of HostKit::frames frames
    instance->setRateAndBufferSizeDetails (48000.0, 512);
    instance->prepareToPlay (48000.0, 512);

    auto out = VstHost::render (*instance, 8192, 512, { { 0, 60, 127 } });
    int lastSounding = -1;
    for (int j = 0; j < 8192; ++j)
        if (std::abs (out.getSample (0, j)) > 1.0e-3f)
            lastSounding = j;

    EXPECT_NEAR (lastSounding + 1, HostKit::frames * 48000 / 44100, 8) << "the pad lasts as long at 48 kHz as it did at 44.1";
}
}
