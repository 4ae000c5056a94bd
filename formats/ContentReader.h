#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Opens a sample by what it holds rather than by what it is called, as downloaded libraries
    need (AIFF data in a ".wav", a FLAC renamed ".mp3"). Shared by the player's decoder and the
    roles analysis, so both read a file alike. Any thread; the format manager must not change
    meanwhile. */
namespace ContentReader
{
    /** The registered format the file's first bytes name (FileSignature), or nullptr when they
        name none, name one not registered, or the file cannot be read. */
    juce::AudioFormat* namedFormat (juce::AudioFormatManager& formats, const juce::File& file);

    /** A reader for the file: from `named` first (when given), then from the formats that claim
        the file's extension, in registration order, as the manager itself would try them (an
        MP3 with junk before its first frame names no format). nullptr when none reads it. */
    std::unique_ptr<juce::AudioFormatReader> create (juce::AudioFormatManager& formats, const juce::File& file,
                                                     juce::AudioFormat* named);
}
