/*
 * Synthesises mono drum sounds as float vectors. Each sound passes make a function of time. make
 * samples it after a short silent lead and scales the result to a peak of 0.8. The noisy sounds
 * draw from highNoise, whose random state and filter memory sit behind shared pointers. That way,
 * copies of the generator made by std::function keep advancing one sequence. writeWav hands a
 * vector to the test audio writer as a 16-bit mono file.
 */
#include "DrumSounds.h"

#include <algorithm>
#include <cmath>

namespace DrumSounds
{
    namespace
    {
        constexpr double twoPi = 6.283185307179586;
        // At 44.1 kHz the lead is 441 frames.
        const int lead = (int) (0.01 * rate); // silence before the hit

        std::vector<float> make (double seconds, const std::function<double (double t)>& sound)
        {
            // For example, 1.0 s gives 441 + 44100 = 44541 frames, and the lead stays zero.
            std::vector<float> out ((size_t) (lead + seconds * rate), 0.0f);
            float peak = 0;
            for (size_t i = (size_t) lead; i < out.size(); ++i)
            {
                out[i] = (float) sound ((double) (i - (size_t) lead) / rate);
                peak = std::max (peak, std::abs (out[i]));
            }
            for (auto& s : out)
                s *= 0.8f / peak; // well clear of clipping in a 16-bit file
            return out;
        }

        /** White noise kept above lowHz by differencing a smoothed copy away: crude but enough. */
        std::function<double (double)> highNoise (double lowHz, int seed)
        {
            auto random = std::make_shared<juce::Random> (seed);
            auto smoothed = std::make_shared<double> (0.0);
            // a is the coefficient of a one-pole low-pass at lowHz. Subtracting that smoothed copy
            // from the raw noise leaves mostly the content above lowHz.
            const double a = std::exp (-twoPi * lowHz / rate);
            return [random, smoothed, a] (double)
            {
                const double x = random->nextDouble() * 2.0 - 1.0;
                *smoothed = (1.0 - a) * x + a * *smoothed;
                return x - *smoothed;
            };
        }
    }

    std::vector<float> sineSweepKick()
    {
        double phase = 0;
        // Phase is captured by value and made mutable, so the lambda accumulates it sample by
        // sample. A sweeping frequency then stays continuous, which multiplying a changing
        // frequency by t would not.
        return make (1.0, [phase] (double t) mutable
        {
            // The frequency starts at 150 Hz and falls towards 50 Hz with a 30 ms time constant.
            phase += twoPi * (50.0 + 100.0 * std::exp (-t / 0.03)) / rate;
            return std::sin (phase) * std::exp (-t / 0.3);
        });
    }

    std::vector<float> noiseBurstSnare()
    {
        auto noise = highNoise (1000.0, 2);
        return make (0.6, [noise] (double t)
        {
            return 0.4 * std::sin (twoPi * 200.0 * t) * std::exp (-t / 0.05) + noise (t) * std::exp (-t / 0.12);
        });
    }

    std::vector<float> shortHighNoiseHat()
    {
        auto noise = highNoise (7000.0, 3);
        return make (0.3, [noise] (double t) { return noise (t) * std::exp (-t / 0.02); });
    }

    std::vector<float> longHighNoiseCrash()
    {
        auto noise = highNoise (3000.0, 4);
        return make (2.5, [noise] (double t) { return noise (t) * std::exp (-t / 1.2); });
    }

    std::vector<float> pitchedTom()
    {
        double phase = 0;
        return make (1.0, [phase] (double t) mutable
        {
            // The frequency starts at 156 Hz (120 × 1.3) and settles to 120 Hz.
            phase += twoPi * 120.0 * (1.0 + 0.3 * std::exp (-t / 0.05)) / rate;
            return std::sin (phase) * std::exp (-t / 0.35);
        });
    }

    juce::File writeWav (const juce::File& file, const std::vector<float>& sound)
    {
        // The channel argument is ignored because the file has a single channel.
        return TestAudio::write (file, 1, (int) sound.size(), rate,
                                 [&sound] (int, int frame) { return sound[(size_t) frame]; }, 16);
    }
}
