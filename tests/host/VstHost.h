#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The built Zorvik.vst3, loaded through the framework's VST3 hosting as a DAW loads it. */
namespace VstHost
{
    juce::File bundle();

    /** The bundle's plug-in descriptions (one for Zorvik). */
    juce::OwnedArray<juce::PluginDescription> describe();

    /** A new instance, prepared as a host would: stereo out, the given rate and block size. */
    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 44100.0, int blockSize = 512, bool prepare = true);

    /** Gives the plug-in's component a raw state block, as a host restores a project. */
    void setComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state);

    /** The plug-in component's raw state block, as a host saves it in a project. */
    juce::MemoryBlock componentState (juce::AudioPluginInstance& instance);

    /** Renders numSamples in blocks, with note-ons (note, velocity) at absolute sample times. */
    juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance, int numSamples, int blockSize,
                                     const std::vector<std::tuple<int, int, int>>& notes);
}
