// Match Levels: the gain rule (target, clamp, peak ceiling, silence), the loudness measure on
// generated sounds, and the engine playing a pad at its gain only while the mode is on.

#include "processor/LevelMatch.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
float dB (double decibels) { return (float) std::pow (10.0, decibels / 20.0); }

juce::AudioBuffer<float> burst (double hz, float amplitude, double seconds, double silenceBefore = 0.2, double rate = 48000.0)
{
    const int before = (int) (silenceBefore * rate), length = (int) (seconds * rate);
    juce::AudioBuffer<float> audio (2, before + length + (int) (0.5 * rate));
    audio.clear();
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            audio.setSample (c, before + i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * i / rate));
    return audio;
}

TEST (LevelMatch, TheGainRule)
{
    struct Case
    {
        const char* name;
        std::optional<double> loudness;
        float peak;
        double gainDb;
    };
    const auto target = LevelMatch::targetLoudness;
    const Case cases[] = {
        { "at the target: 0 dB", target, dB (-10), 0.0 },
        { "quieter: raised by the difference", target - 6.0, dB (-20), 6.0 },
        { "louder: lowered by the difference", target + 9.0, dB (0), -9.0 },
        { "far too quiet: raised by 12 dB at most", target - 40.0, dB (-50), 12.0 },
        { "far too loud: lowered by 24 dB at most", target + 40.0, dB (0), -24.0 },
        { "a raise stops where the peak reaches -1 dBFS", target - 10.0, dB (-4), 3.0 },
        { "a peak already above -1 dBFS is not raised", target - 10.0, dB (-0.5), 0.0 },
        { "silence: 0 dB", std::nullopt, 0.0f, 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (20.0 * std::log10 (LevelMatch::gainFor (c.loudness, c.peak)), c.gainDb, 1.0e-4) << c.name;
}

TEST (LevelMatch, TheLoudestHundredMillisecondsCount)
{
    // A 1 kHz tone at -6 dBFS in both channels measures about -6 LUFS (the measure reads a
    // full-scale 1 kHz tone in one channel as -3 LUFS), however long it lasts beyond 100 ms,
    // at any rate, after any silence.
    for (double seconds : { 0.1, 0.5, 1.5 })
        for (double rate : { 44100.0, 96000.0 })
        {
            const auto loudness = LevelMatch::loudestWindow (burst (1000.0, 0.5f, seconds, 0.3, rate), rate);
            ASSERT_TRUE (loudness.has_value());
            EXPECT_NEAR (*loudness, -6.0, 0.6) << seconds << " s at " << rate;
        }

    // A short click is measured over its 100 ms, not its own few milliseconds.
    const auto click = LevelMatch::loudestWindow (burst (1000.0, 0.5f, 0.01), 48000.0);
    ASSERT_TRUE (click.has_value());
    EXPECT_NEAR (*click, -16.0, 1.0);

    juce::AudioBuffer<float> silent (2, 48000);
    silent.clear();
    EXPECT_FALSE (LevelMatch::loudestWindow (silent, 48000.0).has_value());
    EXPECT_EQ (LevelMatch::gainOf (silent, 48000.0), 1.0f);
}

TEST (LevelMatch, APadPlaysAtItsGainOnlyWhileTheModeIsOn)
{
    TestAudio::TempFolder temp;
    const auto file = TestAudio::write (temp / "quiet.wav", 2, 44100, 44100.0, [] (int, int frame)
    {
        return 0.05f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 200.0 * frame / 44100.0);
    });
    PellowickAudioProcessor processor;
    ASSERT_TRUE (processor.loadSampleIntoPad (0, file));
    const auto& audio = processor.padBuffers[0];
    const auto gain = LevelMatch::gainOf (audio, processor.getPadSampleRate());
    EXPECT_GT (gain, dB (3.0)) << "a quiet sample is raised";

    for (bool on : { false, true })
    {
        processor.matchLevels = on;
        const auto out = renderBlocks (processor, 512, 128, { { 0, 60, 127 } });
        for (int j : { 37, 300, 511 })
            EXPECT_NEAR (out.getSample (0, j), clipped ((on ? gain : 1.0f) * audio.getSample (0, j)), 1.0e-5f)
                << (on ? "on" : "off") << " at " << j;
    }
}
}
