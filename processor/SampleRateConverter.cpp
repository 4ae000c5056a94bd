#include "SampleRateConverter.h"

#include <soxr.h>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace SampleRateConverter
{
namespace
{
    // Frames handed to the resampler, and taken from it, per call. Given a whole file at once,
    // its internal queues grow to the whole converted length in small steps, each one a copy
    // wherever realloc cannot remap (under AddressSanitizer a 30 s pad took 30 s to convert).
    // The output is the same bit for bit at any block size.
    constexpr juce::int64 blockFrames = 1 << 14;

    bool resampleInBlocks (const juce::AudioBuffer<float>& in, juce::AudioBuffer<float>& out, int channels,
                           double fromRate, double toRate)
    {
        auto io = soxr_io_spec (SOXR_FLOAT32_S, SOXR_FLOAT32_S);
        auto quality = soxr_quality_spec (SOXR_VHQ | SOXR_LINEAR_PHASE, 0);
        auto runtime = soxr_runtime_spec (1);
        soxr_error_t error = nullptr;
        auto resampler = std::unique_ptr<soxr, decltype (&soxr_delete)> (
            soxr_create (fromRate, toRate, (unsigned) channels, &error, &io, &quality, &runtime), &soxr_delete);

        if (error != nullptr || resampler == nullptr)
            return false;

        const juce::int64 inFrames = in.getNumSamples(), outFrames = out.getNumSamples();
        juce::int64 taken = 0, given = 0;
        std::vector<const float*> inputs ((size_t) channels);
        std::vector<float*> outputs ((size_t) channels);

        while (given < outFrames)
        {
            const auto inLength = (size_t) juce::jmin (blockFrames, inFrames - taken);
            const auto outLength = (size_t) juce::jmin (blockFrames, outFrames - given);
            const bool lastInput = taken + (juce::int64) inLength == inFrames;

            for (int c = 0; c < channels; ++c)
            {
                inputs[(size_t) c] = in.getReadPointer (c, (int) juce::jmin (taken, inFrames - 1));
                outputs[(size_t) c] = out.getWritePointer (c, (int) given);
            }

            // A complemented length marks the end of the input, so the filter's tail is flushed.
            size_t inDone = 0, outDone = 0;
            error = soxr_process (resampler.get(), inputs.data(), lastInput ? ~inLength : inLength, &inDone,
                                  outputs.data(), outLength, &outDone);

            if (error != nullptr)
                return false;

            taken += (juce::int64) inDone;
            given += (juce::int64) outDone;

            // Once the tail is out, the rest stays silent, as in one call. Short of the end of
            // the input a call always moves something: a stall is the resampler's failure.
            if (inDone == 0 && outDone == 0)
                return lastInput;
        }

        return true;
    }
}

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

        if (! resampleInBlocks (*audio, *result, channelsToConvert, fromRate, toRate))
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
