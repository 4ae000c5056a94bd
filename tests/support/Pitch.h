#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TestAudio
{
    /** The frequency of a tone in Hz, from its rising zero crossings over the middle 80 % of
        the buffer (away from the ends, where filters ring). 0 when there is no full period. */
    double measuredFrequency (const juce::AudioBuffer<float>& audio, int channel, double sampleRate);
}
