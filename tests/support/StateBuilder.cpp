/*
 * Builds states by hand as "PELLOWICK" ValueTrees with "PAD" children and turns them into the
 * framework's stream bytes. It also wraps the processor's save and restore calls around memory
 * blocks.
 */
#include "StateBuilder.h"

namespace TestState
{
juce::ValueTree padTree (const Pad& pad)
{
    return juce::ValueTree ("PAD", { { "locked", pad.locked }, { "samplePath", pad.path }, { "sampleName", pad.name } });
}

juce::ValueTree tree (const juce::String& folderPath, bool folderLoaded, const std::vector<Pad>& pads)
{
    juce::ValueTree state ("PELLOWICK", { { "sampleFolder", folderPath }, { "folderLoaded", folderLoaded } });

    for (auto& pad : pads)
        state.appendChild (padTree (pad), nullptr);

    return state;
}

juce::MemoryBlock bytes (const juce::ValueTree& tree)
{
    juce::MemoryOutputStream out;
    tree.writeToStream (out);
    return out.getMemoryBlock();
}

juce::MemoryBlock kit (const juce::File& folder, const juce::StringArray& padPaths)
{
    std::vector<Pad> pads;

    // Each pad is unlocked with an empty name, in the order of padPaths.
    for (auto& path : padPaths)
        pads.push_back ({ false, path, {} });

    // The folder is stored as its full path, and folderLoaded is set to true.
    return bytes (tree (folder.getFullPathName(), true, pads));
}

juce::MemoryBlock save (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

void restore (juce::AudioProcessor& processor, const juce::MemoryBlock& state)
{
    // The block's size is narrowed to int, the type setStateInformation takes.
    processor.setStateInformation (state.getData(), (int) state.getSize());
}
}
