#pragma once

#include "PadSample.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/** Decodes a whole audio file into two float channels, at a cost bounded by what it holds.

    Only a regular file is opened (a FIFO or a device would block the thread on open). Readers
    are tried in the manager's registration order, as the manager itself would: a format must
    claim the file's extension, and the first reader obtained is used. The framework's readers
    trust their headers, so the header is checked before anything is allocated: a channel
    count of 1 to maxChannels, a sample rate from minSampleRate to maxSampleRate, and a sample
    format the PCM readers really decode.

    A header may state more audio than the file holds (a recording cut short, a writer that
    never finalised its sizes): the frames the file really holds are loaded, and the result's
    length is what was read. For WAV and AIFF that is what the data from its start to the end of
    the file makes; FLAC is read until its stream really ends; MP3 lengths come from a scan of
    the whole stream. Only Ogg, which the folder scan never finds, still relies on its header,
    bounded by what its size could hold. A file that states audio but holds none is refused, as
    is one that holds more than maxFrames. A read that fails fails the decode. The result is
    never partly filled: either complete audio, or nothing.
*/
namespace AudioFileDecoder
{
    /** Largest number of frames a pad holds: 2^27 frames, 1 GiB as two float channels. */
    constexpr juce::int64 maxFrames = juce::int64 (1) << 27;
    constexpr int maxChannels = 64;

    /** Source rates a file may have. No recording is made below 1 kHz, and a rate that low
        would turn a few kilobytes into a gigabyte pad; 768 kHz is the highest rate that
        converters and hosts offer. */
    constexpr double minSampleRate = 1000.0, maxSampleRate = 768000.0;

    std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file);

    /** Checks a reader's header against the limits above (its length is checked later,
        against what the file holds). */
    bool hasPlausibleHeader (const juce::AudioFormatReader& reader);
}
