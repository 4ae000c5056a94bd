#pragma once

#include "PadSample.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/** Decodes a whole audio file into two float channels, at a cost bounded by what it holds
    and by the longest audio a pad takes.

    Only a regular file is opened (a FIFO or a device would block the thread on open). What the
    file holds decides how it is read: for a file named as a sample (an extension the folder scan
    lists), the format its first bytes name (FileSignature) is tried first, whatever the
    extension says, so AIFF data in a ".wav" plays. Then (and for any other name, only) the
    formats that claim its extension are tried, in the manager's registration order, and the
    first reader obtained is used. The framework's readers
    trust their headers, so the header is checked before anything is allocated: a channel
    count of 1 to maxChannels, a sample rate from minSampleRate to maxSampleRate, and a sample
    format the PCM readers really decode.

    A header may state more audio than the file holds (a recording cut short, a writer that
    never finalised its sizes): the frames the file really holds are loaded, and the result's
    length is what was read. For WAV and AIFF that is what the data from its start to the end of
    the file makes; FLAC is read until its stream really ends; MP3 lengths come from a scan of
    the stream decoded to its end. Only Ogg, which the folder scan never finds, still relies on its header,
    bounded by what its size could hold. A file that holds no audio frames is refused, in every
    format, as is one that holds more than a pad may (below). A read that fails fails the
    decode. The result is never partly filled: either complete audio, or nothing. A file of
    more than two channels is folded to stereo by ChannelFold, so no channel's audio is lost.

    A pad holds at most maxSeconds of audio: maxSeconds at the file's own rate while decoding,
    and at the host's rate once converted. Reading stops as soon as a file proves longer, so a
    load costs what the limit allows, never what the file holds: WAV and AIFF are refused on
    the frames their data holds, before any audio is decoded; FLAC, whose stated length may be
    false, and MP3, whose length only its whole stream tells, are decoded to one frame past the
    limit at most, so a 100 MB MP3 costs what its first seconds do. A longer file is refused like any file that cannot be loaded.
*/
namespace AudioFileDecoder
{
    /** The longest audio a pad holds, in seconds. Pads are one-shots that always play to their
        end: thirty seconds take the longest cymbal, gong or open hi-hat tail and a reversed
        cymbal, and bound what one file can cost.

        Memory: a pad holds its audio at the session's rate (30 s of stereo float: 11.5 MB at
        48 kHz, 23 MB at 96 kHz, 46 MB at 192 kHz) plus, when the rates differ, the decoded
        source kept for rate changes (up to 46 MB for a 192 kHz file): at most 57.6 / 69.1 /
        88.4 MB a pad in a 48 / 96 / 192 kHz session, about 1.06 GB for twelve such pads at
        192 kHz. CPU (bench/HostileFilesBench.cpp, on the shared 2-core build machine under
        load): the costliest file a pad takes is 30 s of 176.4 kHz stereo FLAC converted to
        192 kHz at the resampler's very high quality, 1.07 s of CPU time, against 1.45 s for
        libFLAC and the resampler alone in the same run; refusing a file of at most a megabyte
        costs at most 0.23 s, and a 100 MB MP3 is refused in 46 ms (bench/LongMp3Bench.cpp). */
    constexpr double maxSeconds = 30.0;

    /** Largest number of frames a pad holds at any rate: 2^27, 1 GiB as two float channels.
        Only a host rate far above any real one reaches it before maxSeconds does. */
    constexpr juce::int64 maxFrames = juce::int64 (1) << 27;

    /** Frames a pad may hold at sampleRate: maxSeconds of them, rounded up, at most maxFrames. */
    juce::int64 maxFramesAt (double sampleRate);

    /** Frames a pad may hold at padRate for a file at fileRate: what the longest file a pad
        takes at fileRate becomes at padRate, at most maxFrames. Audio that decoded within the
        limit therefore converts at any rate short of maxFrames, fractional rates included. */
    juce::int64 maxFramesConverted (double fileRate, double padRate);

    constexpr int maxChannels = 64;

    /** Source rates a file may have: no recording is made below 1 kHz, and sample libraries
        stop at 192 kHz. Higher rates would only cost more to convert: a second of 768 kHz
        stereo takes about 15 ms to bring to a session's rate, where 192 kHz takes 4 to 7. */
    constexpr double minSampleRate = 1000.0, maxSampleRate = 192000.0;

    /** Why a file was refused. */
    enum class Refusal
    {
        none,
        notAudio, // not a regular file, or no format reads it
        tooLong,  // holds more than maxSeconds
        noAudio,  // holds no audio frames
        damaged   // a header out of bounds, or a read that failed
    };

    /** What a musician is told about a refusal: "longer than 30 seconds", "not an audio
        file", "holds no audio", "damaged" (empty for none). */
    juce::String describe (Refusal reason);

    /** The file's audio, or nothing; `why`, when given, says why nothing (none on success). */
    std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file, Refusal* why = nullptr);

    /** Checks a reader's header against the limits above (its length is checked later,
        against what the file holds). */
    bool hasPlausibleHeader (const juce::AudioFormatReader& reader);
}
