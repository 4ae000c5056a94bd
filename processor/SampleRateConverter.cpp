#include "SampleRateConverter.h"

#include <soxr.h>

#include <cmath>
#include <new>

namespace SampleRateConverter
{
juce::int64 convertedLength (juce::int64 frames, double fromRate, double toRate)
{
    return (juce::int64) std::ceil ((double) frames * toRate / fromRate);
}

std::shared_ptr<const juce::AudioBuffer<float>> convert (std::shared_ptr<const juce::AudioBuffer<float>> audio,
                                                         double fromRate, double toRate, juce::int64 maxFrames,
                                                         bool channelsAreIdentical)
{
    if (audio == nullptr || fromRate == toRate)
        return audio;

    auto inFrames = audio->getNumSamples();
    auto outFrames = convertedLength (inFrames, fromRate, toRate);

    if (outFrames > maxFrames)
        return nullptr;

    try
    {
        auto channels = audio->getNumChannels();
        auto channelsToConvert = channelsAreIdentical ? juce::jmin (1, channels) : channels;
        auto result = std::make_shared<juce::AudioBuffer<float>> (channels, (int) outFrames);
        result->clear();

        if (inFrames == 0 || outFrames == 0)
            return result;

        auto io = soxr_io_spec (SOXR_FLOAT32_S, SOXR_FLOAT32_S);
        auto quality = soxr_quality_spec (SOXR_VHQ | SOXR_LINEAR_PHASE, 0);
        auto runtime = soxr_runtime_spec (1);
        size_t done = 0;

        auto error = soxr_oneshot (fromRate, toRate, (unsigned) channelsToConvert,
                                   audio->getArrayOfReadPointers(), (size_t) inFrames, nullptr,
                                   const_cast<float**> (result->getArrayOfWritePointers()), (size_t) outFrames, &done,
                                   &io, &quality, &runtime);

        if (error != nullptr)
            return nullptr;

        for (int c = channelsToConvert; c < channels; ++c)
            result->copyFrom (c, 0, *result, 0, 0, (int) outFrames);

        return result;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
}
