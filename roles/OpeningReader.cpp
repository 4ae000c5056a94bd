/*
 * Reads the opening of an audio file into one mono float vector. read checks, in order: that the
 * path is a regular file, that some registered format claims it by content or extension, that a
 * reader opens, and that the header is plausible. The first check to fail fills failure and
 * returns with mono empty. Only after all four pass is the buffer allocated, filled and averaged
 * across channels.
 */
#include "OpeningReader.h"

#include "SoundFeatures.h"
#include "formats/ContentReader.h"

#include <sys/stat.h>

namespace OpeningReader
{
    namespace
    {
        bool isRegularFile (const juce::File& file)
        {
            struct stat info {};
            return ::stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
        }
    }

    Opening read (juce::AudioFormatManager& formats, const juce::File& file)
    {
        Opening result;
        if (! isRegularFile (file))
        {
            // exists tells a missing path apart from one that is present but is a folder, FIFO or
            // device.
            result.failure = file.exists() ? "not a regular file" : "missing";
            return result;
        }
        // As the player reads a sample: by the format its first bytes name, whatever the
        // extension says (AIFF data in a ".wav"), then by the formats the extension names.
        auto* named = ContentReader::namedFormat (formats, file);
        if (named == nullptr && formats.findFormatForFileExtension (file.getFileExtension()) == nullptr)
        {
            result.failure = "not an audio file";
            return result;
        }
        auto reader = ContentReader::create (formats, file, named);
        if (reader == nullptr)
        {
            result.failure = "unreadable";
            return result;
        }
        if (reader->numChannels < 1 || reader->numChannels > 64 || reader->sampleRate < 1000.0
            || reader->sampleRate > 192000.0 || reader->lengthInSamples <= 0)
        {
            result.failure = "implausible header";
            return result;
        }
        // The smaller of the file's length and secondsNeeded at the file's own rate, rounded up;
        // the check above bounds the rate this multiplies.
        const auto wanted = (int) std::min<juce::int64> (reader->lengthInSamples,
            (juce::int64) std::ceil (SoundFeatures::secondsNeeded * reader->sampleRate));
        juce::AudioBuffer<float> buffer ((int) reader->numChannels, wanted);
        if (! reader->read (&buffer, 0, wanted, 0, true, true))
        {
            result.failure = "unreadable";
            return result;
        }
        result.sampleRate = reader->sampleRate;
        result.mono.assign ((size_t) wanted, 0.0f);
        // Each channel is weighted 1/channels, so a stereo pair of 0.8 and 0.2 gives 0.5.
        const float share = 1.0f / (float) buffer.getNumChannels();
        for (int c = 0; c < buffer.getNumChannels(); ++c)
        {
            const auto* in = buffer.getReadPointer (c);
            for (int i = 0; i < wanted; ++i)
                result.mono[(size_t) i] += in[i] * share;
        }
        // Runs after mixing, so a non-finite value in one channel zeroes the whole mono sample.
        for (auto& s : result.mono)
            if (! std::isfinite (s))
                s = 0.0f;
        return result;
    }

    void registerDefaultFormats (juce::AudioFormatManager& formats)
    {
        // The manager owns the formats it is given, and true makes WAV its default format.
        formats.registerFormat (new juce::WavAudioFormat(), true);
        formats.registerFormat (new juce::AiffAudioFormat(), false);
        formats.registerFormat (new juce::FlacAudioFormat(), false);
        formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
    }
}
