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

    processor.loadSampleIntoPad (3, file);

    FuzzChecks::require (processor.padLengths[3] <= AudioFileDecoder::maxFramesAt (hostRate), "a pad holds at most maxSeconds");
    FuzzChecks::require (processor.padLengths[3] == 0 || processor.samplePaths[3] == file.getFullPathName(),
                         "a pad that holds audio names its file");
    FuzzChecks::requireCleanPlayback (processor);
    FuzzChecks::requireReadableState (processor);
    return 0;
}
