#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

/** Reads what the role of a sound is heard from: the start of a file, mixed to mono.

    Only a regular file is opened (a FIFO or device would block). It is read as the player reads
    a sample: by the format its first bytes name (formats/ContentReader), whatever its extension,
    then by the readers that claim its extension; a file that neither names is "not an audio
    file". Only SoundFeatures::secondsNeeded of it are read: a long file
    costs no more than a short one. A header that is not plausible (1 to 64 channels, 1 to
    192 kHz, some audio) is refused before anything is allocated. Any thread; the format
    manager must not change meanwhile. */
namespace OpeningReader
{
    struct Opening
    {
        std::vector<float> mono;
        double sampleRate = 0;
        juce::String failure; // why nothing was read ("not an audio file", "unreadable"...)
    };

    Opening read (juce::AudioFormatManager& formats, const juce::File& file);

    /** The readers the roles code uses when its caller gives none: WAV, AIFF, FLAC and Ogg
        Vorbis from the framework. MP3 is left out: the framework's MP3 reader is not safe
        on damaged streams; callers that have a hardened one register it themselves. */
    void registerDefaultFormats (juce::AudioFormatManager& formats);
}
