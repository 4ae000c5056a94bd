#include "AudioFileDecoder.h"

#include <cmath>
#include <new>

namespace AudioFileDecoder
{
namespace
{
    bool isUncompressedPcm (const juce::AudioFormatReader& reader)
    {
        auto name = reader.getFormatName();
        return name == "WAV file" || name == "AIFF file";
    }

    // How many frames a file of this size can really hold. Uncompressed formats store every
    // frame; FLAC can squeeze near-silence into a few bytes a block, so it gets a wide ratio.
    juce::int64 framesTheFileCanHold (const juce::AudioFormatReader& reader, juce::int64 fileSize)
    {
        if (isUncompressedPcm (reader))
        {
            auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
            return bytesPerFrame > 0 ? fileSize / bytesPerFrame : 0;
        }

        constexpr juce::int64 widestCompression = 4096;
        return fileSize * widestCompression;
    }

    bool decodesSampleFormat (const juce::AudioFormatReader& reader)
    {
        if (! isUncompressedPcm (reader))
            return true;

        // The PCM readers accept other widths in the header but copy nothing for them.
        if (reader.usesFloatingPointData)
            return reader.bitsPerSample == 32;

        auto bits = reader.bitsPerSample;
        return bits == 8 || bits == 16 || bits == 24 || bits == 32;
    }

    std::unique_ptr<juce::AudioFormatReader> createReader (juce::AudioFormatManager& formats, const juce::File& file)
    {
        for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        {
            auto* format = formats.getKnownFormat (i);

            if (! format->canHandleFile (file))
                continue;

            auto stream = std::make_unique<juce::FileInputStream> (file);

            if (stream->failedToOpen())
                continue;

            if (auto* reader = format->createReaderFor (stream.release(), true))
                return std::unique_ptr<juce::AudioFormatReader> (reader);
        }

        return {};
    }
}

bool isTrustworthy (const juce::AudioFormatReader& reader, juce::int64 fileSize)
{
    if (reader.numChannels < 1 || reader.numChannels > (unsigned int) maxChannels)
        return false;

    if (! std::isfinite (reader.sampleRate) || reader.sampleRate <= 0.0)
        return false;

    if (! decodesSampleFormat (reader))
        return false;

    auto length = reader.lengthInSamples;
    return length >= 0 && length <= maxFrames && length <= framesTheFileCanHold (reader, fileSize);
}

std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return std::nullopt;

    auto reader = createReader (formats, file);

    if (reader == nullptr || ! isTrustworthy (*reader, file.getSize()))
        return std::nullopt;

    auto length = (int) reader->lengthInSamples;
    const auto sampleRate = reader->sampleRate;
    const auto numChannels = reader->numChannels;

    try
    {
        auto audio = std::make_shared<juce::AudioBuffer<float>> (2, length);
        audio->clear();

        if (length > 0)
        {
            auto channelsToRead = reader->numChannels > 1 ? 2 : 1;

            if (! reader->read (audio->getArrayOfWritePointers(), channelsToRead, 0, length))
                return std::nullopt;

            if (channelsToRead == 1)
                audio->copyFrom (1, 0, *audio, 0, 0, length);
        }

        // A damaged FLAC can restate its stream header part-way through, changing what the
        // reader says it holds: audio read under a header that no longer stands is refused.
        if (reader->sampleRate != sampleRate || reader->numChannels != numChannels || reader->lengthInSamples != length)
            return std::nullopt;

        return DecodedAudio { std::move (audio), sampleRate };
    }
    catch (const std::bad_alloc&)
    {
        return std::nullopt;
    }
}
}
