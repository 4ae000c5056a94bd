/*
 * Measures a sample's loudest short window with libebur128 and turns that into a playback gain.
 * gainOf takes the sample peak over all channels and passes it, with loudestWindow's reading, to
 * gainFor. loudestWindow finds the onset, primes a momentary-mode meter with silence, then feeds
 * it 10 ms hops and keeps the highest 100 ms reading. Silence or any failure gives nullopt, which
 * gainFor turns into a gain of 1.
 */
#include "LevelMatch.h"

#include <ebur128.h>

#include <cmath>
#include <memory>
#include <vector>

namespace LevelMatch
{
    std::optional<double> loudestWindow (const juce::AudioBuffer<float>& audio, double sampleRate)
    {
        const auto channels = audio.getNumChannels();
        // The negated range test also turns away a NaN rate.
        if (channels <= 0 || audio.getNumSamples() <= 0 || ! (sampleRate >= 8000.0 && sampleRate <= 768000.0))
            return std::nullopt;

        // The onset: the first sample within a tenth of the peak (silence before it would only
        // lower no window, but it is not worth measuring).
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c)
            peak = std::max (peak, audio.getMagnitude (c, 0, audio.getNumSamples()));
        if (! (peak > 1.0e-6f))
            return std::nullopt;

        int onset = audio.getNumSamples();
        for (int c = 0; c < channels; ++c)
        {
            const auto* samples = audio.getReadPointer (c);
            // Each channel is searched only before the earliest onset found so far, so the result
            // is the earliest crossing over all channels: crossings at 500 in channel 0 and 300 in
            // channel 1 give an onset of 300.
            for (int i = 0; i < onset; ++i)
                if (std::abs (samples[i]) >= 0.1f * peak)
                {
                    onset = i;
                    break;
                }
        }

        // The meter is destroyed on every return; ebur128_destroy takes the pointer's address,
        // hence the lambda.
        std::unique_ptr<ebur128_state, void (*) (ebur128_state*)> state (
            ebur128_init ((unsigned) channels, (unsigned long) std::lround (sampleRate), EBUR128_MODE_M),
            [] (ebur128_state* s) { ebur128_destroy (&s); });
        if (state == nullptr)
            return std::nullopt;

        // A 100 ms window fed with the 100 ms of silence before the onset, so the first window
        // that counts ends 10 ms after it and the attack is never cut in half.
        const auto hop = juce::jmax (1, (int) std::lround (sampleRate * 0.01));
        // At 48 kHz the hop is 480 frames and the window 4800, so the priming loop feeds ten hops
        // of zeros.
        const auto window = (int) std::lround (sampleRate * windowSeconds);
        const auto end = juce::jmin (audio.getNumSamples(), onset + (int) std::lround (sampleRate * analysedSeconds));
        std::vector<float> interleaved ((size_t) (hop * channels), 0.0f);

        for (int fed = 0; fed < window; fed += hop)
            ebur128_add_frames_float (state.get(), interleaved.data(), (size_t) hop);

        double loudest = -HUGE_VAL;
        for (int start = onset; start < end + window; start += hop)
        {
            for (int i = 0; i < hop; ++i)
                for (int c = 0; c < channels; ++c)
                    interleaved[(size_t) (i * channels + c)] = start + i < end ? audio.getSample (c, start + i) : 0.0f;
            if (ebur128_add_frames_float (state.get(), interleaved.data(), (size_t) hop) != EBUR128_SUCCESS)
                return std::nullopt;
            double now = -HUGE_VAL;
            // A failed or lower reading leaves loudest as it was.
            if (ebur128_loudness_window (state.get(), (unsigned long) (windowSeconds * 1000.0), &now) == EBUR128_SUCCESS
                && now > loudest)
                loudest = now;
            // The walk stops after the first hop that starts at or past end.
            if (start >= end)
                break;
        }

        // Below -70 LUFS counts as silence, as does a loudest never raised from -HUGE_VAL.
        if (! std::isfinite (loudest) || loudest < -70.0)
            return std::nullopt;
        return loudest;
    }

    float gainFor (std::optional<double> loudness, float peak)
    {
        if (! loudness.has_value() || ! (peak > 0.0f))
            return 1.0f;

        // Example: -22 LUFS asks for +6 dB; with a peak of 0.5 (about -6.02 dB) that would reach
        // -0.02 dB, past the -1 dB ceiling, so the gain becomes 5.02 dB, a factor near 1.78. A
        // peak of 1.0 gets 0 dB. Only a lift is capped; a cut stays as clamped.
        auto gainDb = juce::jlimit (minGainDb, maxGainDb, targetLoudness - *loudness);
        const auto peakDb = 20.0 * std::log10 ((double) peak);

        if (gainDb > 0.0 && peakDb + gainDb > peakCeilingDb)
            gainDb = juce::jmax (0.0, peakCeilingDb - peakDb);

        return (float) std::pow (10.0, gainDb / 20.0);
    }

    float gainOf (const juce::AudioBuffer<float>& audio, double sampleRate)
    {
        float peak = 0.0f;
        for (int c = 0; c < audio.getNumChannels(); ++c)
            peak = std::max (peak, audio.getMagnitude (c, 0, audio.getNumSamples()));
        return gainFor (loudestWindow (audio, sampleRate), peak);
    }
}
