/*
 * Renders a processor block by block with timed MIDI, as a host does, and supplies the expected
 * clipper output and pool subsets that tests compare against.
 */
#include "ProcessorHarness.h"

juce::AudioBuffer<float> renderBlocks (PellowickAudioProcessor& processor, int totalSamples, int blockSize,
                                       const std::vector<TimedNote>& notes, int numChannels)
{
    juce::AudioBuffer<float> output (numChannels, totalSamples);
    output.clear();

    // A total of zero still makes one call with an empty block. The step is at least 1, so a block
    // size of zero walks forward one sample at a time with empty blocks instead of looping
    // forever.
    for (int start = 0; start < totalSamples || (totalSamples == 0 && start == 0); start += juce::jmax (1, blockSize))
    {
        auto length = juce::jmin (blockSize, totalSamples - start);
        juce::AudioBuffer<float> block (numChannels, length);
        block.clear();
        juce::MidiBuffer midi;

        for (auto& n : notes)
        {
            // Each note goes to the block that holds its sample, offset from that block's start.
            // For an empty block the window is one sample wide, so its notes are still sent. With
            // blocks of 64, a note at 100 lands in the block at 64 with offset 36.
            if (n.sample < start || n.sample >= start + juce::jmax (1, length))
                continue;

            auto message = n.noteOff ? juce::MidiMessage::noteOff (n.channel, n.note, (juce::uint8) n.velocity)
                                     : juce::MidiMessage::noteOn (n.channel, n.note, (juce::uint8) n.velocity);
            midi.addEvent (message, n.sample - start);
        }

        processor.processBlock (block, midi);

        for (int c = 0; c < numChannels; ++c)
            if (length > 0)
                output.copyFrom (c, start, block, c, 0, length);

        if (totalSamples == 0)
            break;
    }

    return output;
}

float clipped (float mix)
{
    volatile float drive = 0.7f;
    return std::tanh (drive * mix);
}

std::set<juce::String> poolWithout (const PellowickAudioProcessor& processor, const std::set<juce::String>& taken)
{
    std::set<juce::String> files;
    for (auto& file : processor.samplePool)
        if (taken.count (file) == 0)
            files.insert (file);
    return files;
}
