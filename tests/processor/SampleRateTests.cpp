// Pads play at their recorded pitch and length whatever the host's rate: files are converted
// once, when loaded, and again when the host changes rate.

#include "processor/AudioFileDecoder.h"
#include "support/Pitch.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Every pitch check expects this frequency within 0.5 Hz.
constexpr float toneHz = 1000.0f;

// Writes a mono sine at amplitude 0.5 lasting seconds × rate frames. The rate goes into the file
// name, so tones at different rates never overwrite each other: 44100 gives "tone44100.wav" with
// 44100 frames.
juce::File writeTone (const TestAudio::TempFolder& folder, double rate, float seconds = 1.0f)
{
    return TestAudio::write (folder / ("tone" + juce::String ((int) rate) + ".wav"), 1, (int) (seconds * (float) rate), rate,
                             [rate] (int, int f) { return 0.5f * std::sin (2.0f * juce::MathConstants<float>::pi * toneHz * (float) f / (float) rate); });
}

using TestAudio::measuredFrequency;

// Each test gets a fresh processor and temporary folder.
class SampleRate : public ::testing::Test
{
protected:
    TestAudio::TempFolder folder;
    PellowickAudioProcessor processor;
};

TEST_F (SampleRate, AToneKeepsItsPitchAndLengthInA48kHost)
{
    // The host rate is set before loading, so conversion happens when the file is loaded.
    processor.prepareToPlay (48000.0, 512);

    // File rates below, equal to, and above the host rate, including 2× down and 2× up.
    for (auto fileRate : { 44100.0, 48000.0, 96000.0, 22050.0 })
    {
        processor.loadSampleIntoPad (0, writeTone (folder, fileRate));

        // One second at any file rate becomes about 48000 frames. For example, 22050 × 48000 /
        // 22050 = 48000; the tolerance of 1 allows for rounding.
        EXPECT_NEAR (processor.padLengths[0], 48000, 1) << fileRate;
        // These tests trigger pad N with note 60 + N; here pad 0 plays at full velocity from frame
        // 0.
        auto out = renderBlocks (processor, 48000, 512, { { 0, 60, 127 } });
        // The mono file's pitch is checked on both output channels.
        EXPECT_NEAR (measuredFrequency (out, 0, 48000.0), toneHz, 0.5) << fileRate;
        EXPECT_NEAR (measuredFrequency (out, 1, 48000.0), toneHz, 0.5) << fileRate;
    }
}

TEST_F (SampleRate, AFileAtTheHostRateIsCopiedBitForBit)
{
    processor.prepareToPlay (48000.0, 512);
    auto file = TestAudio::write (folder / "exact.wav", 2, 3000, 48000.0, TestAudio::ramp);

    processor.loadSampleIntoPad (1, file);

    // Equal rates keep the length, and the loop below requires every sample to be unchanged, so no
    // resampler pass may run.
    ASSERT_EQ (processor.padLengths[1], 3000);
    for (int c = 0; c < 2; ++c)
        for (int f = 0; f < 3000; ++f)
            ASSERT_EQ (processor.padBuffers[1].getSample (c, f), TestAudio::ramp (c, f));
}

TEST_F (SampleRate, ARateChangeConvertsLoadedPadsAndBackAgainExactly)
{
    auto file = TestAudio::write (folder / "at44.wav", 2, 4410, 44100.0, TestAudio::ramp);
    // Both pads are loaded before any prepareToPlay, so they start at the default rate of 44100.
    processor.loadSampleIntoPad (2, file);
    processor.loadSampleIntoPad (3, writeTone (folder, 44100.0));

    processor.prepareToPlay (96000.0, 256);
    // 4410 frames × 96000 / 44100 = 9600.
    EXPECT_NEAR (processor.padLengths[2], 9600, 1);
    auto out = renderBlocks (processor, 96000, 256, { { 0, 63, 127 } });
    EXPECT_NEAR (measuredFrequency (out, 0, 96000.0), toneHz, 0.5);

    // Exact equality on return to 44100 can hold only if the pad is rebuilt from the file's own
    // samples, not by resampling the 96 kHz buffer back.
    processor.prepareToPlay (44100.0, 256);
    ASSERT_EQ (processor.padLengths[2], 4410);
    for (int f = 0; f < 4410; ++f)
        ASSERT_EQ (processor.padBuffers[2].getSample (0, f), TestAudio::ramp (0, f)) << "back at the file's rate, the file's own samples";

    EXPECT_EQ (processor.sampleNames[2], "at44") << "names and paths do not change with the rate";
}

TEST_F (SampleRate, AStateRestoredBeforeTheHostNamesItsRateIsConvertedOnceItDoes)
{
    processor.loadSampleIntoPad (0, writeTone (folder, 44100.0));
    // With folderLoaded true, restoring loads the pads from their paths.
    processor.sampleFolder = folder.get();
    processor.folderLoaded = true;
    juce::MemoryBlock state;
    processor.getStateInformation (state);

    PellowickAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    // The restored pads are converted only here, once the host names its rate.
    restored.prepareToPlay (48000.0, 512);

    EXPECT_NEAR (restored.padLengths[0], 48000, 1);
    auto out = renderBlocks (restored, 48000, 512, { { 0, 60, 127 } });
    EXPECT_NEAR (measuredFrequency (out, 0, 48000.0), toneHz, 0.5);
}

TEST_F (SampleRate, APadTooLongForTheNewRateFallsSilentStopsAndComesBackAtTheOldRate)
{
    // The longest file a pad takes, at 1 kHz, becomes more frames than a pad may hold at any
    // rate at 40 MHz: no real host's, but the same path as any rate a pad cannot be made at.
    processor.prepareToPlay (1000.0, 64);
    // The longest file a pad accepts at 1 kHz.
    const auto frames = (int) AudioFileDecoder::maxFramesAt (1000.0);
    auto file = TestAudio::write (folder / "long.wav", 1, frames, 1000.0, TestAudio::ramp, 16);
    processor.loadSampleIntoPad (4, file);
    ASSERT_EQ (processor.padLengths[4], frames);
    ASSERT_GT (renderBlocks (processor, 64, 64, { { 0, 64, 127 } }).getMagnitude (0, 64), 0.0f);
    // After one 64-frame block, pad 4's play position has advanced by 64.
    ASSERT_EQ (processor.playPositions[4].load(), 64) << "pad 4 is playing";

    // At 40 MHz the converted length would exceed a pad's limit.
    processor.prepareToPlay (40.0e6, 64);
    EXPECT_EQ (processor.padLengths[4], 0) << "silent rather than at the wrong pitch";
    EXPECT_EQ (processor.sampleNames[4], "long");
    EXPECT_EQ (renderBlocks (processor, 64, 64).getMagnitude (0, 64), 0.0f) << "the playing pad stopped";
    // A play position of -1 means the pad is not playing.
    EXPECT_EQ (processor.playPositions[4].load(), -1);
    EXPECT_EQ (renderBlocks (processor, 64, 64, { { 0, 64, 127 } }).getMagnitude (0, 64), 0.0f) << "and stays silent";

    processor.prepareToPlay (1000.0, 64);
    ASSERT_EQ (processor.padLengths[4], frames);
    // The pad's audio returns once the rate can hold it again.
    EXPECT_NEAR (processor.padBuffers[4].getSample (0, 500), TestAudio::ramp (0, 500), 1.0e-4);
}

TEST_F (SampleRate, ANewInstanceAssumes44100UntilTold)
{
    EXPECT_EQ (processor.getPadSampleRate(), 44100.0);
    // Both zero and NaN must leave the pad rate at 44100.
    processor.prepareToPlay (0.0, 512);
    processor.prepareToPlay (std::numeric_limits<double>::quiet_NaN(), 512);
    EXPECT_EQ (processor.getPadSampleRate(), 44100.0) << "nonsense rates are ignored";
}
}
