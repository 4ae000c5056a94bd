// The converter hands the resampler a file in blocks, so the resampler's queues stay small at
// any length. What it gives back must be exactly what one call over the whole file gives: every
// frame, the filter's tail flushed at the end, each channel on its own.

#include "processor/SampleRateConverter.h"

#include <gtest/gtest.h>
#include <soxr.h>

#include <cmath>

namespace
{
// The resampler's own one-call conversion, at the settings the converter uses.
juce::AudioBuffer<float> convertedInOneCall (const juce::AudioBuffer<float>& in, int channels, double fromRate, double toRate)
{
    juce::AudioBuffer<float> out (channels, (int) SampleRateConverter::convertedLength (in.getNumSamples(), fromRate, toRate));
    out.clear();
    auto io = soxr_io_spec (SOXR_FLOAT32_S, SOXR_FLOAT32_S);
    auto quality = soxr_quality_spec (SOXR_VHQ | SOXR_LINEAR_PHASE, 0);
    auto runtime = soxr_runtime_spec (1);
    size_t done = 0;
    const auto error = soxr_oneshot (fromRate, toRate, (unsigned) channels, in.getArrayOfReadPointers(), (size_t) in.getNumSamples(),
                                     nullptr, const_cast<float**> (out.getArrayOfWritePointers()), (size_t) out.getNumSamples(), &done, &io, &quality, &runtime);
    EXPECT_EQ (error, nullptr);
    return out;
}

// Two channels that differ, with a hard edge near the end so the tail carries sound.
juce::AudioBuffer<float> twoVoices (int frames)
{
    juce::AudioBuffer<float> audio (2, frames);
    for (int f = 0; f < frames; ++f)
    {
        audio.setSample (0, f, 0.5f * (float) std::sin (0.05 * f) + (f == frames - 1 ? 0.4f : 0.0f));
        audio.setSample (1, f, (float) ((f * 7919) % 101) / 200.0f - 0.25f);
    }
    return audio;
}

struct ConversionCase
{
    const char* what;
    double fromRate, toRate;
    int frames;
};

void PrintTo (const ConversionCase& c, std::ostream* out) { *out << c.what; }

class ConvertingInBlocks : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P (ConvertingInBlocks, GivesWhatOneCallGivesToTheLastFrame)
{
    const auto& c = GetParam();
    auto in = std::make_shared<juce::AudioBuffer<float>> (twoVoices (c.frames));
    const auto expected = convertedInOneCall (*in, 2, c.fromRate, c.toRate);

    auto converted = SampleRateConverter::convert (in, c.fromRate, c.toRate, juce::int64 (1) << 27);
    ASSERT_NE (converted, nullptr);
    ASSERT_EQ (converted->getNumSamples(), expected.getNumSamples());
    ASSERT_EQ (converted->getNumChannels(), 2);
    const auto tail = juce::jmin (16, expected.getNumSamples());
    EXPECT_GT (expected.getMagnitude (0, expected.getNumSamples() - tail, tail), 0.0f) << "the tail is part of the comparison";

    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < expected.getNumSamples(); ++f)
            ASSERT_EQ (converted->getSample (ch, f), expected.getSample (ch, f)) << "channel " << ch << ", frame " << f;
}

INSTANTIATE_TEST_SUITE_P (
    Conversions, ConvertingInBlocks,
    ::testing::Values (ConversionCase { "up 48 times, into many blocks", 1000.0, 48000.0, 3000 },
                       ConversionCase { "down, from many blocks", 96000.0, 44100.0, 100000 },
                       ConversionCase { "exactly one block in", 48000.0, 44100.0, 1 << 14 },
                       ConversionCase { "to a fractional rate", 44100.0, 44100.1, 40000 },
                       ConversionCase { "a single frame", 44100.0, 48000.0, 1 }));

TEST (ConvertingInBlocks, AMonoFileConvertsOneChannelAndCopiesIt)
{
    auto in = std::make_shared<juce::AudioBuffer<float>> (twoVoices (50000));
    in->copyFrom (1, 0, *in, 0, 0, in->getNumSamples());
    const auto expected = convertedInOneCall (*in, 1, 22050.0, 48000.0);

    auto converted = SampleRateConverter::convert (in, 22050.0, 48000.0, juce::int64 (1) << 27, true);
    ASSERT_NE (converted, nullptr);
    ASSERT_EQ (converted->getNumSamples(), expected.getNumSamples());

    for (int ch = 0; ch < 2; ++ch)
        for (int f = 0; f < expected.getNumSamples(); ++f)
            ASSERT_EQ (converted->getSample (ch, f), expected.getSample (0, f)) << "channel " << ch << ", frame " << f;
}
}
