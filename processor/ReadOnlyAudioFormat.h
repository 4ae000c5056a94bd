#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** An audio format the plug-in only reads, through a system decoder library: mono or stereo at
    whatever rate and depth the stream states (so no fixed lists of either), never written.
    A subclass gives the format's name and extension, and its reader. */
class ReadOnlyAudioFormat : public juce::AudioFormat
{
public:
    using juce::AudioFormat::AudioFormat;

    juce::Array<int> getPossibleSampleRates() override { return {}; }
    juce::Array<int> getPossibleBitDepths() override { return {}; }
    bool canDoStereo() override { return true; }
    bool canDoMono() override { return true; }
    bool isCompressed() override { return true; }

    using juce::AudioFormat::createWriterFor;
    /** Writes nothing: gives nullptr. */
    juce::AudioFormatWriter* createWriterFor (juce::OutputStream*, double, unsigned int, int,
                                              const juce::StringPairArray&, int) override { return nullptr; }
};
