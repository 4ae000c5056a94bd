#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

/** "Match Levels": the gain that brings a pad's sample to a common loudness.

    Loudness is the loudest 100 ms window of the sample from its onset, K-weighted and summed
    over its channels as the broadcast loudness measure does (libebur128's momentary loudness
    over a 100 ms window, looked at every 10 ms over the first two seconds). The gain brings
    that to targetLoudness, clamped to minGainDb...maxGainDb, and never lifts the sample's peak
    above peakCeilingDb: a gain that would is lowered until the peak sits at the ceiling (or
    to 0 dB for a sample already louder than that). A silent sample gets 0 dB.

    Pure functions, any thread but the audio thread (they allocate). */
namespace LevelMatch
{
    constexpr double targetLoudness = -16.0; // LUFS, over the loudest 100 ms
    constexpr double minGainDb = -24.0;
    constexpr double maxGainDb = 12.0;
    constexpr double peakCeilingDb = -1.0;
    constexpr double windowSeconds = 0.1;
    constexpr double analysedSeconds = 2.0;

    /** The loudest 100 ms window in LUFS; nullopt for silence or audio that cannot be measured. */
    std::optional<double> loudestWindow (const juce::AudioBuffer<float>& audio, double sampleRate);

    /** The gain (as a factor) for a sample of that loudness and sample peak (a factor). */
    float gainFor (std::optional<double> loudness, float peak);

    /** Both: the gain a pad plays this audio at while Match Levels is on. */
    float gainOf (const juce::AudioBuffer<float>& audio, double sampleRate);
}
