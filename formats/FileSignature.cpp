/*
 * Maps a file's leading bytes to the extension of the format they name. The File overload reads up
 * to twelve bytes and passes them to the byte overload, which tests fixed tags at fixed offsets.
 */
#include "FileSignature.h"

#include <cstring>

namespace FileSignature
{
juce::String extensionOfContent (const juce::uint8* bytes, size_t size)
{
    auto startsWith = [&] (size_t offset, const char* tag)
    {
        auto length = std::strlen (tag);
        // The length is checked before the compare, so a short read is never compared past its
        // end. For example, a 10-byte RIFF file fails the WAVE test, which needs bytes 8 to 11.
        return size >= offset + length && std::memcmp (bytes + offset, tag, length) == 0;
    };

    if ((startsWith (0, "RIFF") || startsWith (0, "RF64") || startsWith (0, "BW64")) && startsWith (8, "WAVE"))
        return ".wav";
    if (startsWith (0, "FORM") && (startsWith (8, "AIFF") || startsWith (8, "AIFC")))
        return ".aiff";
    if (startsWith (0, "fLaC"))
        return ".flac";
    if (startsWith (0, "OggS"))
        return ".ogg";
    // An MPEG audio frame: eleven sync bits, a version other than the reserved one, and a layer.
    if (startsWith (0, "ID3") || (size >= 2 && bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0
                                  && (bytes[1] & 0x18) != 0x08 && (bytes[1] & 0x06) != 0))
        return ".mp3";
    return {};
}

juce::String extensionOfContent (const juce::File& file)
{
    juce::FileInputStream stream (file);

    if (stream.failedToOpen())
        return {};

    juce::uint8 bytes[12] {};
    auto got = stream.read (bytes, (int) sizeof (bytes));
    // A negative count from read is clamped to zero, so every test fails and the result is empty.
    return extensionOfContent (bytes, (size_t) juce::jmax (0, got));
}
}
