#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Host states built by hand, and the save and restore calls as a host makes them. */
namespace TestState
{
    struct Pad
    {
        bool locked = false;
        juce::String path;
        juce::String name;
    };

    /** "PELLOWICK" with the folder, its loaded flag and one "PAD" child for each entry. */
    juce::ValueTree tree (const juce::String& folderPath, bool folderLoaded, const std::vector<Pad>& pads = {});

    /** One "PAD" child. */
    juce::ValueTree padTree (const Pad& pad);

    /** A tree in the framework's stream form: the bytes a host keeps. */
    juce::MemoryBlock bytes (const juce::ValueTree& tree);

    /** The bytes of a loaded-folder state whose pads name these files (unlocked, unnamed). */
    juce::MemoryBlock kit (const juce::File& folder, const juce::StringArray& padPaths);

    juce::MemoryBlock save (juce::AudioProcessor& processor);
    void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& state);
}
