/*
 * Picks an audio format from a file's leading bytes and builds a reader with it, then falls back
 * to the manager's formats that accept the file. readerFrom opens the stream and hands it to the
 * format.
 */
#include "ContentReader.h"

#include "FileSignature.h"

namespace ContentReader
{
namespace
{
    std::unique_ptr<juce::AudioFormatReader> readerFrom (juce::AudioFormat& format, const juce::File& file)
    {
        auto stream = std::make_unique<juce::FileInputStream> (file);

        if (stream->failedToOpen())
            return {};

        // Passing true hands the stream over: the format deletes it even when it cannot open it,
        // so the release leaks nothing either way.
        return std::unique_ptr<juce::AudioFormatReader> (format.createReaderFor (stream.release(), true));
    }
}

juce::AudioFormat* namedFormat (juce::AudioFormatManager& formats, const juce::File& file)
{
    const auto extension = FileSignature::extensionOfContent (file);
    return extension.isEmpty() ? nullptr : formats.findFormatForFileExtension (extension);
}

std::unique_ptr<juce::AudioFormatReader> create (juce::AudioFormatManager& formats, const juce::File& file,
                                                 juce::AudioFormat* named)
{
    if (named != nullptr)
        if (auto reader = readerFrom (*named, file))
            return reader;

    for (int i = 0; i < formats.getNumKnownFormats(); ++i)
    {
        auto* format = formats.getKnownFormat (i);

        // The named format was already tried. A format whose extensions do not cover the file is
        // skipped.
        if (format == named || ! format->canHandleFile (file))
            continue;

        if (auto reader = readerFrom (*format, file))
            return reader;
    }

    return {};
}
}
