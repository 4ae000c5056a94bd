/*
 * Reduces a sound to the fixed vector the classifier reads. openingSecond finds the onset,
 * resamples one second from there to analysisRate and scales it to a peak of 1. compute splits
 * that second into overlapping FFT frames and groups them into attack, body and tail. From these
 * it derives band shares, energy ratios, spectral shape, zero-crossing rates, decay times, a
 * finely resolved low peak and the rise time. It appends each to v in a fixed order that must
 * match RoleWeights; the final assertion checks only the count.
 */
#include "SoundFeatures.h"

#include <juce_dsp/juce_dsp.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace SoundFeatures
{
    namespace
    {
        // At 22050 Hz a 512-sample frame lasts about 23 ms, and with 50 % overlap the frames start
        // about 11.6 ms apart.
        constexpr int fftOrder = 9, fftSize = 1 << fftOrder, hop = fftSize / 2;
        // 4096 samples at 22050 Hz is about 186 ms, with bins about 5.4 Hz wide.
        constexpr int peakFftOrder = 12, peakFftSize = 1 << peakFftOrder;
        constexpr int numBands = 12;
        // The last edge is the Nyquist frequency of analysisRate. compute also puts that top bin
        // into the last band.
        constexpr float bandEdges[numBands + 1] = { 0, 60, 120, 200, 300, 450, 700, 1100, 1800, 3000, 5000, 8000, 11025 };
        // These are frame counts, not times. With a hop of 256 samples, frame f starts at sample
        // 256·f, so the body starts at sample 768 and the tail at sample 3072.
        constexpr int attackFrames = 3, bodyEnd = 12; // frames: attack [0, 3), body [3, 12), tail beyond
        constexpr float tiny = 1.0e-10f;

        // Periodic Hann form: it divides by size, not size − 1.
        float hann (int i, int size)
        {
            return 0.5f - 0.5f * std::cos (2.0f * juce::MathConstants<float>::pi * (float) i / (float) size);
        }

        /** Power spectra, frame by frame, of fftSize samples every hop. */
        std::vector<std::vector<float>> powerFrames (const std::vector<float>& x)
        {
            juce::dsp::FFT fft (fftOrder);
            std::vector<std::vector<float>> frames;
            // The frequency-only transform needs twice the FFT size and overwrites the buffer, so
            // the buffer is zeroed again for each frame.
            std::vector<float> work (2 * fftSize);
            // Only whole frames are taken. For the 22050-sample second that is floor((22050 − 512)
            // / 256) + 1 = 85 frames.
            for (int start = 0; start + fftSize <= (int) x.size(); start += hop)
            {
                std::fill (work.begin(), work.end(), 0.0f);
                for (int i = 0; i < fftSize; ++i)
                    work[(size_t) i] = x[(size_t) (start + i)] * hann (i, fftSize);
                // The first fftSize/2 + 1 entries hold magnitudes, which are squared into power
                // below.
                fft.performFrequencyOnlyForwardTransform (work.data(), true);
                std::vector<float> power (fftSize / 2 + 1);
                for (size_t k = 0; k < power.size(); ++k)
                    power[k] = work[k] * work[k];
                frames.push_back (std::move (power));
            }
            return frames;
        }

        // Example: bin 1 is about 43 Hz for the 512-point FFT and about 5.4 Hz for the 4096-point
        // one.
        float binHz (int bin, int size) { return (float) bin * (float) analysisRate / (float) size; }

        /** One segment's spectrum: the frames' powers summed. */
        std::vector<float> segment (const std::vector<std::vector<float>>& frames, int from, int to)
        {
            std::vector<float> sum (fftSize / 2 + 1, 0.0f);
            // to is clipped to the frame count, so a range starting past the end returns all
            // zeros.
            for (int f = from; f < std::min (to, (int) frames.size()); ++f)
                for (size_t k = 0; k < sum.size(); ++k)
                    sum[k] += frames[(size_t) f][k];
            return sum;
        }

        float total (const std::vector<float>& spectrum)
        {
            return std::accumulate (spectrum.begin(), spectrum.end(), 0.0f);
        }

        struct Shape
        {
            float centroid, rollOff, flatness;
        };

        /** floor: a power added to every bin, so that near silence reads as an even spread. */
        Shape shapeOf (std::vector<float> spectrum, float floor)
        {
            // The spectrum is a copy, so adding the floor leaves the caller's segment unchanged.
            for (auto& p : spectrum)
                p += floor;
            const float sum = total (spectrum) + tiny;
            float weighted = 0, running = 0, rollOff = 0;
            bool rolled = false;
            double logSum = 0;
            float linSum = 0;
            int flatBins = 0;
            for (int k = 0; k < (int) spectrum.size(); ++k)
            {
                const float hz = binHz (k, fftSize), p = spectrum[(size_t) k];
                weighted += hz * p;
                running += p;
                // The roll-off is the first bin where cumulative power reaches 85 % of the total.
                // rolled keeps later bins from moving it.
                if (! rolled && running >= 0.85f * sum)
                {
                    rollOff = hz;
                    rolled = true;
                }
                // At 43 Hz bins this range is bins 3 to 232. Flatness is the geometric over the
                // arithmetic mean: near 1 (log10 0) for flat noise, far lower for a few strong
                // tones.
                if (hz >= 100.0f && hz <= 10000.0f)
                {
                    logSum += std::log ((double) p + tiny);
                    linSum += p;
                    ++flatBins;
                }
            }
            const float geometric = (float) std::exp (logSum / flatBins);
            const float arithmetic = linSum / (float) flatBins + tiny;
            // Adding 20 Hz before log2 keeps a centroid or roll-off of 0 finite.
            return { std::log2 (weighted / sum + 20.0f), std::log2 (rollOff + 20.0f),
                     std::log10 (geometric / arithmetic + tiny) };
        }

        float zeroCrossingRate (const std::vector<float>& x, int from, int to)
        {
            int crossings = 0;
            // A sign change is counted when exactly one of the two samples is negative, so zero
            // counts as positive. Dividing by the window length gives crossings per sample.
            for (int i = from + 1; i < to; ++i)
                crossings += (x[(size_t) i - 1] < 0.0f) != (x[(size_t) i] < 0.0f);
            return (float) crossings / (float) (to - from);
        }
    }

    std::vector<float> openingSecond (const float* mono, int numSamples, double sampleRate)
    {
        float peak = 0;
        for (int i = 0; i < numSamples; ++i)
            peak = std::max (peak, std::abs (mono[i]));
        // 1e-5 is −100 dBFS. This check also guarantees the onset loop below stops, at the latest
        // at the peak sample.
        if (peak < 1.0e-5f || sampleRate <= 0)
            return {};

        int onset = 0;
        while (std::abs (mono[onset]) < 0.1f * peak)
            ++onset;
        // Steps back 5 ms, which is 220 samples at 44100 Hz, so the rise is kept; clamped at 0.
        onset = std::max (0, onset - (int) (0.005 * sampleRate));

        // A short moving average ahead of a large rate drop keeps the upper octave from folding down.
        const double step = sampleRate / analysisRate;
        // Example: at 48000 Hz the step is about 2.18, so pairs of samples are averaged. At 22050
        // Hz or below, smoothing is 1 and this is plain linear interpolation.
        const int smoothing = std::max (1, (int) std::floor (step));
        std::vector<float> opening ((size_t) analysisLength, 0.0f);
        for (int i = 0; i < analysisLength; ++i)
        {
            const double position = onset + i * step;
            const int index = (int) position;
            // Once the file runs out, the rest of the opening stays zero, so short sounds are
            // padded with silence.
            if (index + 1 >= numSamples)
                break;
            auto at = [&] (int j)
            {
                float sum = 0;
                int n = 0;
                // The window is clipped at the file's end. j < numSamples here, so n is at least
                // 1.
                for (int s = j; s < std::min (numSamples, j + smoothing); ++s, ++n)
                    sum += mono[s];
                return sum / (float) n;
            };
            const float frac = (float) (position - index);
            opening[(size_t) i] = at (index) * (1.0f - frac) + at (index + 1) * frac;
        }

        float openingPeak = 0;
        for (auto s : opening)
            openingPeak = std::max (openingPeak, std::abs (s));
        // Averaging can lower the level, so the opening is checked again and scaled by its own
        // peak, not by the file's.
        if (openingPeak < 1.0e-6f)
            return {};
        for (auto& s : opening)
            s /= openingPeak;
        return opening;
    }

    Vector compute (const std::vector<float>& x)
    {
        Vector v {};
        // Any other length gives all zeros.
        if ((int) x.size() != analysisLength)
            return v;
        size_t n = 0;
        const auto frames = powerFrames (x);
        const int numFrames = (int) frames.size();

        // Band shares over attack, body and tail.
        const std::vector<float> segments[3] = { segment (frames, 0, attackFrames),
                                                 segment (frames, attackFrames, bodyEnd),
                                                 segment (frames, bodyEnd, numFrames) };
        // A segment far quieter than the attack reads as an even spread, whether it is faded to
        // digital silence or holds a last trace of noise: otherwise the two read as opposites.
        const float attackPerFrame = (total (segments[0]) + tiny) / attackFrames;
        // The tail counts as at least one frame, so the per-frame divisions below stay defined
        // when it is empty.
        const int segmentFrames[3] = { attackFrames, bodyEnd - attackFrames, std::max (1, numFrames - bodyEnd) };
        float energy[3], floors[3];
        for (int s = 0; s < 3; ++s)
        {
            // The floor is 1e-5 of the attack's per-frame power for every frame, 50 dB down, so a
            // segment that much quieter leans toward an even spread.
            floors[s] = 1.0e-5f * attackPerFrame * (float) segmentFrames[s];
            energy[s] = total (segments[s]) + tiny;
            for (int b = 0; b < numBands; ++b)
            {
                float band = 0;
                for (int k = 0; k < (int) segments[s].size(); ++k)
                {
                    const float hz = binHz (k, fftSize);
                    if (hz >= bandEdges[b] && (hz < bandEdges[b + 1] || b == numBands - 1))
                        band += segments[s][(size_t) k];
                }
                // Each band gets a twelfth of the floor. A silent segment therefore gives every
                // band log10(1/12 + 1e-4) ≈ −1.08.
                v[n++] = std::log10 ((band + floors[s] / numBands) / (energy[s] + floors[s]) + 1.0e-4f);
            }
        }
        // Energy per frame kept by the body and the tail against the attack.
        v[n++] = std::log10 (energy[1] / (float) segmentFrames[1] / attackPerFrame + 1.0e-5f);
        // Example: a tail averaging a tenth of the attack's per-frame power gives about −1; a
        // silent one bottoms out near −5.
        v[n++] = std::log10 (energy[2] / (float) segmentFrames[2] / attackPerFrame + 1.0e-5f);

        for (int s = 0; s < 2; ++s)
        {
            // The floor is spread over all 257 bins. The tail's shape is not measured.
            const auto shape = shapeOf (segments[s], floors[s] / (float) segments[s].size());
            v[n++] = shape.centroid;
            v[n++] = shape.rollOff;
            v[n++] = shape.flatness;
        }

        // 1102 and 6615 samples.
        const int ms50 = (int) (0.05 * analysisRate), ms300 = (int) (0.3 * analysisRate);
        v[n++] = zeroCrossingRate (x, 0, ms50);
        v[n++] = zeroCrossingRate (x, ms50, ms300);

        // Level in hop-long steps, in dB below the loudest.
        std::vector<float> levelDb;
        // 86 whole steps fit in the second; the last 34 samples are left out.
        for (int start = 0; start + hop <= analysisLength; start += hop)
        {
            float sum = 0;
            for (int i = start; i < start + hop; ++i)
                sum += x[(size_t) i] * x[(size_t) i];
            levelDb.push_back (10.0f * std::log10 (sum / hop + tiny));
        }
        const auto loudest = std::max_element (levelDb.begin(), levelDb.end());
        const float top = *loudest;
        const int loudestStep = (int) std::distance (levelDb.begin(), loudest);
        for (float drop : { 10.0f, 20.0f, 40.0f })
        {
            // If the level never drops that far, the count runs to the end of the second. Example:
            // loudest at step 5 and first 20 dB below it at step 9 gives 4 and log2 5 ≈ 2.32.
            int steps = (int) levelDb.size() - loudestStep;
            for (int i = loudestStep; i < (int) levelDb.size(); ++i)
                if (levelDb[(size_t) i] < top - drop)
                {
                    steps = i - loudestStep;
                    break;
                }
            v[n++] = std::log2 ((float) steps + 1.0f);
        }

        // The lowest strong peak of the opening's spectrum, finely resolved.
        {
            juce::dsp::FFT fft (peakFftOrder);
            std::vector<float> work (2 * peakFftSize, 0.0f);
            // The opening always has 22050 samples, so these first 4096 are present.
            for (int i = 0; i < peakFftSize; ++i)
                work[(size_t) i] = x[(size_t) i] * hann (i, peakFftSize);
            fft.performFrequencyOnlyForwardTransform (work.data(), true);
            // ceil(20 / 5.38) = 4, so the search starts at about 21.5 Hz. Stopping one bin short
            // of Nyquist keeps k + 1 within the magnitudes.
            const int lowest = (int) std::ceil (20.0f / binHz (1, peakFftSize));
            const int highest = peakFftSize / 2 - 1;
            float strongest = tiny, mean = 0;
            for (int k = lowest; k < highest; ++k)
            {
                strongest = std::max (strongest, work[(size_t) k]);
                mean += work[(size_t) k];
            }
            mean /= (float) (highest - lowest);
            int peakBin = lowest;
            // This takes the first local maximum from the bottom that reaches half the strongest,
            // which is the lowest strong peak rather than the strongest. When none qualifies,
            // lowest is kept.
            for (int k = lowest; k < highest; ++k)
                if (work[(size_t) k] >= 0.5f * strongest && work[(size_t) k] >= work[(size_t) k - 1]
                    && work[(size_t) k] >= work[(size_t) k + 1])
                {
                    peakBin = k;
                    break;
                }
            // Stored as log2 of Hz at index numFeatures − 3, which fundamentalHz reads back with
            // exp2.
            v[n++] = std::log2 (binHz (peakBin, peakFftSize));
            // Peak against mean magnitude: near 1 for noise, large for a clear tone.
            v[n++] = std::log10 (strongest / (mean + tiny) + tiny);
        }

        // The rise time in hop steps from the opening's start to its loudest step; 0 gives 0.
        v[n++] = std::log2 ((float) loudestStep + 1.0f);
        jassert (n == (size_t) numFeatures);
        return v;
    }
}
