// Loading files into pads, and keeping the pads at the host's sample rate.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "SampleRateConverter.h"

#include <cmath>

namespace
{
    // A damaged float file can carry NaN or infinite samples, and extreme finite ones can
    // overflow in the rate conversion: a pad never plays either into the host's mix.
    bool isAllFinite (const juce::AudioBuffer<float>& audio)
    {
        for (int c = 0; c < audio.getNumChannels(); ++c)
        {
            auto* samples = audio.getReadPointer (c);

            for (int i = 0; i < audio.getNumSamples(); ++i)
                if (! std::isfinite (samples[i]))
                    return false;
        }

        return true;
    }
}

void PellowickAudioProcessor::loadSampleIntoPad (int padIndex, const juce::File& file)
{
    auto decoded = AudioFileDecoder::decode (formatManager, file);

    if (! decoded.has_value() || ! installPad (padIndex, &*decoded))
        return;

    sampleNames[(size_t) padIndex] = file.getFileNameWithoutExtension();
    samplePaths[(size_t) padIndex] = file.getFullPathName();
}

void PellowickAudioProcessor::silencePad (int padIndex)
{
    installPad (padIndex, nullptr);
}

std::unique_ptr<PadSample> PellowickAudioProcessor::makePadSample (const DecodedAudio& decoded) const
{
    auto audio = SampleRateConverter::convert (decoded.audio, decoded.sampleRate, padSampleRate,
                                               AudioFileDecoder::maxFrames);

    if (audio == nullptr || ! isAllFinite (*audio))
        return nullptr;

    auto sample = std::make_unique<PadSample>();
    sample->length = audio->getNumSamples();
    sample->audio = std::move (audio);
    sample->source = decoded;
    return sample;
}

bool PellowickAudioProcessor::installPad (int padIndex, const DecodedAudio* decoded)
{
    const std::lock_guard<std::mutex> guard (padChangeLock);
    std::unique_ptr<PadSample> sample;

    if (decoded != nullptr)
    {
        sample = makePadSample (*decoded);

        if (sample == nullptr)
            return false;
    }

    handoff.publish (padIndex, std::move (sample));

    // The audio thread stops the pad when it picks the sample up; stopping it here as well
    // makes the new state visible at once on this thread.
    playPositions[(size_t) padIndex].store (-1, std::memory_order_relaxed);
    return true;
}

void PellowickAudioProcessor::prepareToPlay (double sampleRate, int)
{
    const std::lock_guard<std::mutex> guard (padChangeLock);

    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || sampleRate == padSampleRate)
        return;

    padSampleRate = sampleRate;

    // Hosts usually restore state before they name their rate: bring every pad to the new
    // rate from the audio it was decoded to, without reading the files again. A pad too long
    // for the new rate falls silent rather than play at the wrong pitch.
    for (int i = 0; i < numPads; ++i)
    {
        auto& current = handoff.latest (i);

        if (current.source.audio == nullptr)
            continue;

        auto converted = makePadSample (current.source);
        handoff.publish (i, std::move (converted));
        playPositions[(size_t) i].store (-1, std::memory_order_relaxed);
    }
}
