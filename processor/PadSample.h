#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** Decoded audio as read from a file, at the file's own sample rate. Always two channels;
    from a mono file both hold the same audio, and say so. */
struct DecodedAudio
{
    std::shared_ptr<const juce::AudioBuffer<float>> audio;
    double sampleRate = 0.0;
    bool isMono = false;
};

/** One pad's playable audio: built whole on the message thread, then only read.

    `audio` is at the host's rate. `source` keeps the file's audio at its own rate so the
    pad can be converted again when the host changes rate without touching the file; when
    the rates match both point at the same buffer. A pad whose audio cannot be made at the
    host's rate keeps its source and stays silent until a rate it fits comes back.
*/
struct PadSample
{
    std::shared_ptr<const juce::AudioBuffer<float>> audio;  // null: silent (never loaded, or not convertible)
    int length = 0;
    double rate = 0.0;      // the rate `audio` was made for
    float levelGain = 1.0f; // the gain Match Levels plays `audio` at (LevelMatch), worked out as it is made
    DecodedAudio source;

    const float* channel (int index) const noexcept
    {
        return audio != nullptr ? audio->getReadPointer (index) : nullptr;
    }
};
