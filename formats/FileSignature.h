#pragma once

#include <juce_core/juce_core.h>

/** What a file's first bytes say it holds, whatever its name. Downloaded libraries often
    carry files whose extension lies (AIFF data in a ".wav", a FLAC renamed ".mp3"), so the
    decoder asks the format these bytes name before the ones its extension names.

    Recognised: RIFF, RF64 or BW64 with WAVE; FORM with AIFF or AIFC; fLaC; OggS; an ID3v2 tag
    or an MPEG audio frame sync. */
namespace FileSignature
{
    /** The extension (".wav", ".aiff", ".flac", ".ogg", ".mp3") of the format the file's first
        bytes name, or an empty string when they name none or the file cannot be read. */
    juce::String extensionOfContent (const juce::File& file);

    /** The same, for bytes already read (at least the first twelve of the file). */
    juce::String extensionOfContent (const juce::uint8* bytes, size_t size);
}
