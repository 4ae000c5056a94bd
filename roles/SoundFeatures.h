#pragma once

#include <array>
#include <cmath>
#include <vector>

/** What the classifier hears of a sample: numbers describing the first second from its onset.

    The sound is mixed to mono, its onset found (the first point within a tenth of its loudest
    peak, less 5 ms), and one second from there brought to analysisRate and to a peak of 1, so
    level and recording rate do not matter. From that second:

    - the share of energy in twelve bands (to 60, 120, 200, 300, 450, 700, 1100, 1800, 3000,
      5000, 8000 Hz and above), over the attack (first 70 ms), the body (to 280 ms) and the
      tail (to the end of the second): 36 numbers;
    - how much energy the body and the tail keep against the attack: 2;
    - spectral centroid, 85 % roll-off and flatness over the attack and over the body: 6;
    - zero-crossing rate over the first 50 ms and from 50 to 300 ms: 2;
    - decay: time from the loudest moment until the level is 10, 20 and 40 dB down: 3;
    - the lowest strong spectral peak in the first 186 ms, and how much it stands out: 2;
    - the attack's rise time: 1.

    The training script computes its training data through this same code (the tool in
    roles/training), so the classifier's weights fit exactly these numbers. Pure functions, any
    thread; they allocate. */
namespace SoundFeatures
{
    constexpr double analysisRate = 22050.0;
    constexpr int analysisLength = 22050; // one second
    constexpr int numFeatures = 52;

    using Vector = std::array<float, numFeatures>;

    /** The second from the onset at analysisRate, at a peak of 1; empty when the sound is
        silent (no sample above -100 dBFS). */
    std::vector<float> openingSecond (const float* mono, int numSamples, double sampleRate);

    /** The features of an opening second (as openingSecond makes it). */
    Vector compute (const std::vector<float>& opening);

    /** The sound's fundamental as the features hold it: the lowest strong spectral peak in
        the first 186 ms from the onset, in Hz (a tom's pitch). */
    inline float fundamentalHz (const Vector& features) { return std::exp2 (features[(size_t) numFeatures - 3]); }

    /** How far into a file the onset search looks, in seconds: a sample with more silence
        before it than this is heard from this point on. */
    constexpr double onsetSearchSeconds = 1.0;

    /** How much of a file the features need, from its start: onset search plus one second. */
    constexpr double secondsNeeded = onsetSearchSeconds + 1.05;
}
