#pragma once

#include "TestAudioFiles.h"

#include <vector>

/** Plain synthesised drum sounds, one per kind, mono at 44.1 kHz, with a little silence before
    the hit: what any listener would name at once. Deterministic (fixed noise seeds). */
namespace DrumSounds
{
    constexpr double rate = 44100.0;

    std::vector<float> sineSweepKick();     // 150 Hz falling to 50 Hz, 300 ms decay
    std::vector<float> noiseBurstSnare();   // a 200 Hz body under a broad noise burst
    std::vector<float> shortHighNoiseHat(); // noise above 7 kHz, gone in 50 ms
    std::vector<float> longHighNoiseCrash(); // noise above 3 kHz, ringing over a second
    std::vector<float> pitchedTom();        // 120 Hz with a slight pitch drop, 350 ms decay

    /** Writes a sound as a 16-bit WAV at rate. */
    juce::File writeWav (const juce::File& file, const std::vector<float>& sound);
}
