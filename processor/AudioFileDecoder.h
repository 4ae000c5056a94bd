#pragma once

#include "PadSample.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/** Decodes a whole audio file into two float channels, refusing what cannot be trusted.

    Readers are tried in the manager's registration order, as the manager itself would:
    a format must claim the file's extension, and the first reader obtained is used. The
    framework's readers trust their headers, so the reader is checked before anything is
    allocated: a plausible channel count, a finite positive sample rate, a sample format the
    PCM readers really decode, and a length that fits a 32-bit count, the memory bound and
    what the file's size can hold. A read that fails fails the decode. The result is never
    partly filled: either complete audio, or nothing.
*/
namespace AudioFileDecoder
{
    /** Largest number of frames a pad holds: 2^27 frames, 1 GiB as two float channels. */
    constexpr juce::int64 maxFrames = juce::int64 (1) << 27;
    constexpr int maxChannels = 64;

    std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file);

    /** Checks a reader's header against the limits above; fileSize bounds the frame count. */
    bool isTrustworthy (const juce::AudioFormatReader& reader, juce::int64 fileSize);
}
