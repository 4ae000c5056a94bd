// The voice engine: MIDI note-ons start pads at their own sample, the pads are mixed in
// pad order and the mix goes through a fixed tanh soft clipper. Audio thread only, apart
// from triggerPad.

#include "PluginProcessor.h"

#include <cmath>

namespace
{
    constexpr float velocityScale = 127.0f;
    constexpr float drive = 0.7f;

    bool isNoteOn (const juce::MidiMessageMetadata& event) noexcept
    {
        return event.numBytes >= 3 && (event.data[0] & 0xf0) == 0x90 && event.data[2] != 0;
    }
}

void PellowickAudioProcessor::triggerPad (int padIndex, float gain)
{
    auto pad = (size_t) padIndex;
    hitCounters[pad].fetch_add (1, std::memory_order_relaxed);
    padGains[pad].store (gain, std::memory_order_relaxed);
    windowTriggerGains[pad].store (gain, std::memory_order_relaxed);
    windowTriggerPending[pad].store (true, std::memory_order_release);
}

void PellowickAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;

    std::array<int, numPads> positions {};
    std::array<float, numPads> gains {};

    for (int i = 0; i < numPads; ++i)
    {
        auto pad = (size_t) i;

        // A new sample arrives with its length and a stop, between blocks.
        if (handoff.pickUp (i))
            playPositions[pad].store (-1, std::memory_order_relaxed);

        if (windowTriggerPending[pad].exchange (false, std::memory_order_acquire))
        {
            playPositions[pad].store (0, std::memory_order_relaxed);
            padGains[pad].store (windowTriggerGains[pad].load (std::memory_order_relaxed), std::memory_order_relaxed);
        }

        positions[pad] = playPositions[pad].load (std::memory_order_relaxed);
        gains[pad] = padGains[pad].load (std::memory_order_relaxed);
    }

    buffer.clear();
    const bool levelsMatched = matchLevels.get();

    auto numSamples = buffer.getNumSamples();
    auto numChannels = buffer.getNumChannels();
    auto* left = numChannels >= 2 ? buffer.getWritePointer (0) : nullptr;
    auto* right = numChannels >= 2 ? buffer.getWritePointer (1) : nullptr;
    auto* mono = numChannels == 1 ? buffer.getWritePointer (0) : nullptr;

    // Each note-on starts its pad at its own sample: render up to it, then restart the pad.
    int cursor = 0;

    for (const auto event : midiMessages)
    {
        if (! isNoteOn (event))
            continue;

        auto at = juce::jlimit (cursor, juce::jmax (cursor, numSamples - 1), event.samplePosition);
        renderSegment (left, right, mono, cursor, at, positions, gains, levelsMatched);
        cursor = at;

        auto pad = (size_t) (event.data[1] % numPads);
        hitCounters[pad].fetch_add (1, std::memory_order_relaxed);
        positions[pad] = 0;
        gains[pad] = (float) event.data[2] / velocityScale;
    }

    renderSegment (left, right, mono, cursor, numSamples, positions, gains, levelsMatched);

    for (size_t pad = 0; pad < (size_t) numPads; ++pad)
    {
        playPositions[pad].store (positions[pad], std::memory_order_relaxed);
        padGains[pad].store (gains[pad], std::memory_order_relaxed);
    }

    for (auto* channel : { left, right, mono })
        if (channel != nullptr)
            for (int j = 0; j < numSamples; ++j)
                channel[j] = std::tanh (drive * channel[j]);
}

void PellowickAudioProcessor::renderSegment (float* left, float* right, float* mono, int from, int to,
                                             std::array<int, numPads>& positions,
                                             const std::array<float, numPads>& gains, bool levelsMatched) const noexcept
{
    if (to <= from)
        return;

    for (int i = 0; i < numPads; ++i)
    {
        auto& position = positions[(size_t) i];
        const auto& sample = handoff.playing (i);
        auto length = sample.length;

        if (position < 0 || position >= length)
            continue;

        auto count = juce::jmin (to - from, length - position);
        auto gain = levelsMatched ? gains[(size_t) i] * sample.levelGain : gains[(size_t) i];
        auto* sourceLeft = sample.channel (0) + position;
        auto* sourceRight = sample.channel (1) + position;

        if (left != nullptr)
        {
            juce::FloatVectorOperations::addWithMultiply (left + from, sourceLeft, gain, count);
            juce::FloatVectorOperations::addWithMultiply (right + from, sourceRight, gain, count);
        }
        else if (mono != nullptr)
        {
            // A one-channel output gets the average of the two channels, halved before the sum:
            // two samples near the float limit would overflow, and +inf meeting -inf is NaN.
            for (int j = 0; j < count; ++j)
                mono[from + j] += gain * (0.5f * sourceLeft[j] + 0.5f * sourceRight[j]);
        }

        position += count;

        // Running into the end before the segment is over stops the pad.
        if (position >= length && from + count < to)
            position = -1;
    }
}
