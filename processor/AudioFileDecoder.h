#pragma once

#include "PadSample.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <optional>

/** Decodes a whole audio file into two float channels, at a cost bounded by what it holds
    and by the longest audio a pad takes.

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
    is one that holds more than a pad may (below). A read that fails fails the decode. The
    result is never partly filled: either complete audio, or nothing.

    A pad holds at most maxSeconds of audio: maxSeconds at the file's own rate while decoding,
    and at the host's rate once converted. Reading stops as soon as a file proves longer, so a
    load costs what the limit allows, never what the file holds: WAV and AIFF are refused on
    the frames their data holds and MP3 on the length its scan finds (frame headers only), both
    before any audio is decoded; FLAC, whose stated length may be false, is decoded to one frame
    past the limit at most. A longer file is refused like any file that cannot be loaded.
*/
namespace AudioFileDecoder
{
    /** The longest audio a pad holds, in seconds. Pads are one-shots that always play to their
        end: ten seconds take the longest cymbal or gong tail, and bound what one file can cost.
        A file of at most a megabyte can hold far more (a FLAC of silence, a low-rate MP3), yet
        loads or is refused in well under 100 ms of CPU time on the 2-core build machine: the
        costliest is a FLAC of silence at the limit at 176.4 kHz, converted to 192 kHz at the
        resampler's very high quality: 93 ms of CPU time, 99 ms for libFLAC and the resampler
        alone in the same run (bench/HostileFilesBench.cpp). A twelve-pad kit in a 192 kHz
        session holds at most about 180 MB of audio. */
    constexpr double maxSeconds = 10.0;

    /** Largest number of frames a pad holds at any rate: 2^27, 1 GiB as two float channels.
        Only a host rate far above any real one reaches it before maxSeconds does. */
    constexpr juce::int64 maxFrames = juce::int64 (1) << 27;

    /** Frames a pad may hold at sampleRate: maxSeconds of them, rounded up, at most maxFrames. */
    juce::int64 maxFramesAt (double sampleRate);

    constexpr int maxChannels = 64;

    /** Source rates a file may have: no recording is made below 1 kHz, and sample libraries
        stop at 192 kHz. Higher rates would only cost more to convert: a second of 768 kHz
        stereo takes about 15 ms to bring to a session's rate, where 192 kHz takes 4 to 7. */
    constexpr double minSampleRate = 1000.0, maxSampleRate = 192000.0;

    std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file);

    /** Checks a reader's header against the limits above (its length is checked later,
        against what the file holds). */
    bool hasPlausibleHeader (const juce::AudioFormatReader& reader);
}
