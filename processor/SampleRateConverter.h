#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** Converts a pad's audio to the host's sample rate, once, at load time (message thread).

    Uses the SoX resampler at very high quality with a linear-phase filter, so transients keep their
    shape and timing, and runs it single-threaded, a block at a time so that its own buffers stay
    small at any length. Equal rates give back the very same buffer, bit for bit. Returns nullptr
    when the result would exceed maxFrames or memory runs out. When every channel holds the same
    audio (a mono file), only the first is converted and copied to the others.
*/
namespace SampleRateConverter
{
    std::shared_ptr<const juce::AudioBuffer<float>> convert (std::shared_ptr<const juce::AudioBuffer<float>> audio,
                                                             double fromRate, double toRate, juce::int64 maxFrames,
                                                             bool channelsAreIdentical = false);

    /** Frames that `frames` at fromRate become at toRate. */
    juce::int64 convertedLength (juce::int64 frames, double fromRate, double toRate);
}
