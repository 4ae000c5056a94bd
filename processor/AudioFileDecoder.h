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
        end, and any file of at most a megabyte loads or is refused within 100 ms on the 2-core
        build machine. The costliest a megabyte can hold is the longest a pad takes at the
        highest rate: a 768 kHz stereo FLAC of silence (11 KB for four seconds), converted at
        the resampler's very high quality. Four seconds of it load into a 192 kHz session in
        74 to 94 ms of CPU time, the resampler alone taking 67 to 93 ms (load averages of 1.5 to
        3 on the two cores); five seconds took 104 ms, sixty 1.5 s. Drum hits fit, and a
        twelve-pad kit in a 192 kHz session holds at most about 370 MB of audio. */
    constexpr double maxSeconds = 4.0;

    /** Largest number of frames a pad holds at any rate: 2^27, 1 GiB as two float channels.
        Only a host rate far above any real one reaches it before maxSeconds does. */
    constexpr juce::int64 maxFrames = juce::int64 (1) << 27;

    /** Frames a pad may hold at sampleRate: maxSeconds of them, rounded up, at most maxFrames. */
    juce::int64 maxFramesAt (double sampleRate);

    constexpr int maxChannels = 64;

    /** Source rates a file may have: no recording is made below 1 kHz, and 768 kHz is the
        highest rate that converters and hosts offer. */
    constexpr double minSampleRate = 1000.0, maxSampleRate = 768000.0;

    std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file);

    /** Checks a reader's header against the limits above (its length is checked later,
        against what the file holds). */
    bool hasPlausibleHeader (const juce::AudioFormatReader& reader);
}
