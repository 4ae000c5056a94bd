#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The built Zorvik.lv2, loaded through the framework's LV2 hosting as an LV2 host loads it.
    The bundle is linked into the scratch home's ~/.lv2, the first folder LV2 hosts search, so
    an installed Zorvik.lv2 elsewhere on the machine never stands in for it. */
namespace Lv2Host
{
    juce::File bundle();
    juce::String uri();

    /** The plug-in's description (one, for Zorvik's URI), or none. */
    juce::OwnedArray<juce::PluginDescription> describe();

    /** A new instance, prepared as a host would: stereo out, the given rate and block size. */
    std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 44100.0, int blockSize = 512);

    /** Gives the plug-in its own state bytes through the LV2 state interface, as a host
        restores a session. */
    void setPluginState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& state);

    /** The bytes the plug-in saves through the LV2 state interface. */
    juce::MemoryBlock pluginState (juce::AudioPluginInstance& instance);
}
