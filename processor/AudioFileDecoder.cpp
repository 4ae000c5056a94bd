#include "AudioFileDecoder.h"

#include "ChannelFold.h"
#include "FolderScanner.h"
#include "SampleRateConverter.h"
#include "UsablePath.h"
#include "formats/ContentReader.h"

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

    // The frames a WAV or AIFF file really holds: its stated length, or fewer when the file ends
    // before that. The PCM readers seek to the start of the data plus a frame's offset and
    // read whole frames from there, so the stream's position after reading one frame shows
    // where the data starts; a position past the end of the file is a seek that read nothing.
    juce::int64 framesInPcmData (juce::AudioFormatReader& reader)
    {
        const auto stated = reader.lengthInSamples;

        if (stated <= 0)
            return 0;

        const auto bytesPerFrame = (juce::int64) reader.numChannels * (juce::int64) (reader.bitsPerSample / 8);
        const auto fileEnd = reader.input->getTotalLength();
        int sample = 0;
        int* firstChannel[] = { &sample };

        auto positionAfterReading = [&] (int frame) -> std::optional<juce::int64>
        {
            if (! reader.read (firstChannel, 1, frame, 1, false))
                return std::nullopt;

            return reader.input->getPosition();
        };

        reader.lengthInSamples = juce::jmax (stated, (juce::int64) 2); // lets frame 1 be asked for
        auto afterFirst = positionAfterReading (0);

        if (! afterFirst.has_value())
            return 0;

        auto dataStart = *afterFirst - bytesPerFrame;

        // The file ends inside its first frame, or just after it: frame 1 would start past the
        // end, where the reader seeks but reads nothing.
        if (*afterFirst >= fileEnd)
        {
            auto afterSecond = positionAfterReading (1);

            if (! afterSecond.has_value())
                return 0;

            dataStart = *afterSecond - bytesPerFrame;
        }

        return juce::jlimit ((juce::int64) 0, stated, (fileEnd - dataStart) / bytesPerFrame);
    }

    // For a reader that cannot find its own end (Ogg): what the file's size could hold at a
    // compression wider than any real encoder reaches on near-silence.
    juce::int64 framesTheSizeCanHold (juce::int64 fileSize)
    {
        constexpr juce::int64 widestCompression = 4096;
        return fileSize * widestCompression;
    }

    // A file named as a sample (the scan's extensions) is read by the format its first bytes
    // name first, whatever that extension says; other names are read by their extension only.
    std::unique_ptr<juce::AudioFormatReader> createReader (juce::AudioFormatManager& formats, const juce::File& file)
    {
        auto* named = FolderScanner::matchesAudioPattern (file.getFileName().toRawUTF8())
                          ? ContentReader::namedFormat (formats, file)
                          : nullptr;
        return ContentReader::create (formats, file, named);
    }

    // Reads the reader's frames into two channels, up to `limit` frames or until the reader
    // finds its stream ends sooner (it lowers lengthInSamples). The buffer starts at `expected`
    // frames and grows as the audio proves longer, so a false length costs nothing. A file of
    // more than two channels is read a chunk at a time and folded to stereo (ChannelFold).
    std::optional<juce::AudioBuffer<float>> readFrames (juce::AudioFormatReader& reader, juce::int64 expected, juce::int64 limit)
    {
        constexpr int chunk = 1 << 16;
        const int channelsToRead = reader.numChannels > 1 ? 2 : 1;
        const bool folds = reader.numChannels > 2;
        juce::AudioBuffer<float> audio (2, (int) juce::jmin (expected, limit));
        juce::AudioBuffer<float> allChannels (folds ? (int) reader.numChannels : 0, folds ? chunk : 0);
        std::optional<ChannelFold> fold;
        if (folds)
            fold.emplace (reader.getChannelLayout().size() == (int) reader.numChannels
                              ? reader.getChannelLayout()
                              : juce::AudioChannelSet::discreteChannels ((int) reader.numChannels));
        juce::int64 done = 0;

        while (done < juce::jmin (limit, reader.lengthInSamples))
        {
            if (done == audio.getNumSamples())
                audio.setSize (2, (int) juce::jmin (limit, juce::jmax (done * 2, (juce::int64) chunk)), true, false, false);

            auto count = (int) juce::jmin ((juce::int64) audio.getNumSamples() - done, reader.lengthInSamples - done);

            if (folds)
            {
                count = juce::jmin (count, chunk);

                if (! reader.read (allChannels.getArrayOfWritePointers(), (int) reader.numChannels, done, count))
                    return std::nullopt;

                fold->fold (allChannels, 0, count, audio.getWritePointer (0, (int) done), audio.getWritePointer (1, (int) done));
            }
            else
            {
                float* destination[] = { audio.getWritePointer (0, (int) done), audio.getWritePointer (1, (int) done) };

                if (! reader.read (destination, channelsToRead, done, count))
                    return std::nullopt;
            }

            done += count;
            done = juce::jmin (done, reader.lengthInSamples);
        }

        if (done < audio.getNumSamples())
            audio.setSize (2, (int) done, true, false, done * 4 >= (juce::int64) audio.getNumSamples() * 3);

        if (channelsToRead == 1 && done > 0)
            audio.copyFrom (1, 0, audio, 0, 0, (int) done);

        return audio;
    }

    std::optional<DecodedAudio> refused (Refusal reason, Refusal* why)
    {
        if (why != nullptr)
            *why = reason;
        return std::nullopt;
    }
}

juce::String describe (Refusal reason)
{
    switch (reason)
    {
        case Refusal::notAudio: return "not an audio file";
        case Refusal::tooLong:  return "longer than " + juce::String (juce::roundToInt (maxSeconds)) + " seconds";
        case Refusal::noAudio:  return "holds no audio";
        case Refusal::damaged:  return "damaged";
        case Refusal::none:     break;
    }

    return {};
}

juce::int64 maxFramesAt (double sampleRate)
{
    return juce::jmin (maxFrames, (juce::int64) std::ceil (maxSeconds * juce::jmax (0.0, sampleRate)));
}

juce::int64 maxFramesConverted (double fileRate, double padRate)
{
    return juce::jmin (maxFrames, SampleRateConverter::convertedLength (maxFramesAt (fileRate), fileRate, padRate));
}

bool hasPlausibleHeader (const juce::AudioFormatReader& reader)
{
    return reader.numChannels >= 1 && reader.numChannels <= (unsigned int) maxChannels
        && std::isfinite (reader.sampleRate) && reader.sampleRate >= minSampleRate && reader.sampleRate <= maxSampleRate
        && decodesSampleFormat (reader) && reader.lengthInSamples >= 0;
}

std::optional<DecodedAudio> decode (juce::AudioFormatManager& formats, const juce::File& file, Refusal* why)
{
    if (why != nullptr)
        *why = Refusal::none;

    if (file.getFullPathName().isEmpty() || ! isRegularFile (file))
        return refused (Refusal::notAudio, why);

    auto reader = createReader (formats, file);

    if (reader == nullptr)
        return refused (Refusal::notAudio, why);

    if (! hasPlausibleHeader (*reader))
        return refused (Refusal::damaged, why);

    const auto stated = reader->lengthInSamples;
    const auto sampleRate = reader->sampleRate;
    const auto numChannels = reader->numChannels;

    try
    {
        // How many frames to expect, and how far to read: one frame past the pad limit shows a
        // file that holds too much.
        const auto limit = maxFramesAt (sampleRate);
        auto expected = stated;
        const auto findsItsOwnEnd = reader->getFormatName() == "FLAC file" || reader->getFormatName() == "MP3 file";

        if (isUncompressedPcm (*reader))
            expected = reader->lengthInSamples = framesInPcmData (*reader);
        else if (findsItsOwnEnd)
            expected = juce::jmin (stated, file.getSize() * 16 + 65536); // a first guess, grown if the stream is longer
        else if (stated > framesTheSizeCanHold (file.getSize()))
            return refused (Refusal::damaged, why);

        if (! findsItsOwnEnd && expected > limit)
            return refused (Refusal::tooLong, why);

        auto audio = readFrames (*reader, expected, limit + 1);

        if (! audio.has_value())
            return refused (Refusal::damaged, why);

        if (audio->getNumSamples() > limit)
            return refused (Refusal::tooLong, why);

        if (audio->getNumSamples() == 0)
            return refused (stated > 0 && ! findsItsOwnEnd ? Refusal::damaged : Refusal::noAudio, why);

        // A damaged stream can restate its header part-way through: audio read under a header
        // that no longer stands is refused.
        if (reader->sampleRate != sampleRate || reader->numChannels != numChannels)
            return refused (Refusal::damaged, why);

        return DecodedAudio { std::make_shared<juce::AudioBuffer<float>> (std::move (*audio)), sampleRate, numChannels == 1 };
    }
    catch (const std::bad_alloc&)
    {
        return refused (Refusal::damaged, why);
    }
}
}
