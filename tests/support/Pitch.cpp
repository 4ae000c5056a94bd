/*
 * Estimates a tone's pitch from how far apart the rising zero crossings of one channel lie.
 */
#include "Pitch.h"

namespace TestAudio
{
double measuredFrequency (const juce::AudioBuffer<float>& audio, int channel, double sampleRate)
{
    auto* s = audio.getReadPointer (channel);
    int first = -1, last = -1, crossings = 0;

    for (int j = juce::jmax (1, audio.getNumSamples() / 10); j < audio.getNumSamples() * 9 / 10; ++j)
    {
        if (s[j - 1] < 0.0f && s[j] >= 0.0f)
        {
            if (first < 0)
                first = j;
            else
                ++crossings;
            last = j;
        }
    }

    // The count of periods is divided by the samples they span: 10 crossings after the first,
    // spanning 1000 samples at 44100 Hz, give 441 Hz.
    return crossings > 0 ? crossings * sampleRate / (double) (last - first) : 0.0;
}
}
