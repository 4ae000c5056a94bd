// Loading files into pads, and keeping the pads at the host's sample rate.

#include "PluginProcessor.h"

#include "AudioFileDecoder.h"
#include "LevelMatch.h"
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

bool PellowickAudioProcessor::loadSampleIntoPad (int padIndex, const juce::File& file, AudioFileDecoder::Refusal* why)
{
    auto decoded = AudioFileDecoder::decode (formatManager, file, why);

    if (! decoded.has_value())
        return false;

    // Audio that does not convert (not all finite, or out of memory) is as good as damaged.
    auto unconvertible = [why]
    {
        if (why != nullptr)
            *why = AudioFileDecoder::Refusal::damaged;
        return false;
    };

    // The conversion runs before the lock is taken: a host saving state meanwhile never waits on it.
    auto sample = makePadSample (*decoded, padSampleRate.load());

    if (sample->audio == nullptr)
        return unconvertible();

    const std::lock_guard<std::mutex> guard (padChangeLock);

    if (! matchPadRate (sample))
        return unconvertible();

    publishPad (padIndex, std::move (sample));
    sampleNames[(size_t) padIndex] = file.getFileNameWithoutExtension();
    samplePaths[(size_t) padIndex] = file.getFullPathName();
    missingSamples.clear (padIndex);
    padChanges.fetch_add (1, std::memory_order_release);
    return true;
}

std::unique_ptr<PadSample> PellowickAudioProcessor::makePadSample (const DecodedAudio& decoded, double rate)
{
    auto sample = std::make_unique<PadSample>();
    sample->source = decoded;
    sample->rate = rate;

    const auto limit = AudioFileDecoder::maxFramesConverted (decoded.sampleRate, rate);
    auto audio = SampleRateConverter::convert (decoded.audio, decoded.sampleRate, rate, limit, decoded.isMono);

    if (audio != nullptr && isAllFinite (*audio))
    {
        sample->length = audio->getNumSamples();
        sample->levelGain = LevelMatch::gainOf (*audio, rate);
        sample->audio = std::move (audio);
    }

    return sample;
}

bool PellowickAudioProcessor::matchPadRate (std::unique_ptr<PadSample>& sample)
{
    // The host changed rate while the sample was being made: make it again, at the new rate.
    if (sample->rate != padSampleRate.load())
        sample = makePadSample (sample->source, padSampleRate.load());

    return sample->audio != nullptr;
}

void PellowickAudioProcessor::publishPad (int padIndex, std::unique_ptr<PadSample> sample)
{
    // No stop here: the audio thread stops the pad as it picks the sample up, and a stop
    // stored from this side could land after that and cut a note already on the new sample.
    handoff.publish (padIndex, std::move (sample));
    retiredAudio.start();
}

void PellowickAudioProcessor::collectRetiredAudio()
{
    std::unique_lock<std::mutex> guard (padChangeLock, std::try_to_lock);

    // Whoever holds the lock is changing a pad, and collects as it publishes.
    if (! guard.owns_lock())
        return;

    handoff.collectRetired();

    if (! handoff.isHandingOver())
        retiredAudio.stop();
}

void PellowickAudioProcessor::prepareToPlay (double sampleRate, int)
{
    const std::lock_guard<std::mutex> guard (padChangeLock);

    if (! std::isfinite (sampleRate) || sampleRate <= 0.0 || sampleRate == padSampleRate.load())
        return;

    padSampleRate.store (sampleRate);

    // Hosts usually restore state before they name their rate: bring every pad to the new
    // rate from the audio it was decoded to, without reading the files again. A pad too long
    // for the new rate falls silent rather than play at the wrong pitch, and keeps its source,
    // so a rate it fits brings it back.
    for (int i = 0; i < numPads; ++i)
    {
        auto& current = handoff.latest (i);

        if (current.source.audio != nullptr)
            publishPad (i, makePadSample (current.source, sampleRate));
    }
}
