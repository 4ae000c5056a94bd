// The bytes of an audio file loaded into a pad. The first byte picks the extension, one of
// those the folder scan accepts; the rest is the file.

#include "FuzzChecks.h"
#include "FuzzSandbox.h"
#include "FuzzInputs.h"

#include "processor/AudioFileDecoder.h"

#include <cstdint>
#include <iterator>

namespace
{
    const char* const extensions[] = { ".wav", ".aiff", ".aif", ".mp3", ".flac" };
    constexpr double hostRate = 48000.0;

    // The decoder's cap (AudioFileDecoder::maxFrames, 1 GiB of pad audio) lets a valid FLAC of
    // a few kilobytes at a low rate become a pad whose rate conversion takes minutes under the
    // sanitizers (whose realloc always copies, and the resampler grows its buffers by steps).
    // Loads of that designed size are left to the unit tests; fuzzing keeps to the parsing,
    // to pads of up to a few seconds and to the claims the decoder refuses.
    bool isLargeTrustedLoad (juce::AudioFormatManager& formats, const juce::File& file)
    {
        constexpr double largestFrames = 1 << 20, largestConvertedFrames = 1 << 18;
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));

        if (reader == nullptr || ! AudioFileDecoder::isTrustworthy (*reader, file.getSize()))
            return false;

        auto frames = (double) reader->lengthInSamples;
        return frames > largestFrames || frames * hostRate / reader->sampleRate > largestConvertedFrames;
    }
}

void FuzzInputs::prepareAudioFile()
{
    FuzzSandbox::privateFolder();
}

int FuzzInputs::checkAudioFile (const uint8_t* data, size_t size)
{
    if (size == 0)
        return -1;

    auto extension = extensions[data[0] % std::size (extensions)];
    auto file = FuzzSandbox::privateFolder().getChildFile (juce::String ("sample") + extension);
    FuzzChecks::require (FuzzSandbox::writeFile (file, data + 1, size - 1), "the sample file can be written");

    // Prepared first, as in a running host: the pad is converted once, to 48 kHz.
    PellowickAudioProcessor processor;
    processor.prepareToPlay (hostRate, 256);

    if (isLargeTrustedLoad (processor.formatManager, file))
        return -1;

    processor.loadSampleIntoPad (3, file);

    FuzzChecks::require (processor.padLengths[3] <= AudioFileDecoder::maxFrames, "a pad holds at most maxFrames");
    FuzzChecks::require (processor.padLengths[3] == 0 || processor.samplePaths[3] == file.getFullPathName(),
                         "a pad that holds audio names its file");
    FuzzChecks::requireCleanPlayback (processor);
    FuzzChecks::requireReadableState (processor);
    return 0;
}
