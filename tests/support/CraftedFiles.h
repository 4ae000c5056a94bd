#pragma once

#include <juce_core/juce_core.h>

/** Hand-built audio headers, for files that lie about what they hold. */
namespace Crafted
{
    struct WavHeader
    {
        int format = 1;            // 1 PCM, 3 float
        int channels = 2;
        int sampleRate = 44100;
        int bitsPerSample = 16;
        juce::uint32 dataBytes = 400; // what the data chunk claims
        int actualDataBytes = 400;    // what the file really carries
    };

    juce::MemoryBlock wav (const WavHeader& header);

    struct AiffHeader
    {
        int channels = 2;
        juce::uint32 frames = 100;
        int bitsPerSample = 16;
        double sampleRate = 44100.0;
        int actualDataBytes = 400;
        juce::uint32 soundChunkBytes = 0; // what the sound chunk claims; 0: what it carries
    };

    juce::MemoryBlock aiff (const AiffHeader& header);

    /** A FLAC stream header whose STREAMINFO claims totalFrames, followed by nothing. */
    juce::MemoryBlock flacClaiming (juce::uint64 totalFrames);

    /** A real FLAC file's bytes with its STREAMINFO's frame count replaced (0: unknown). */
    juce::MemoryBlock withFlacLength (const juce::File& flacFile, juce::uint64 totalFrames);
}
