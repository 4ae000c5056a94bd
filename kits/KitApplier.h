#pragma once

#include "KitFile.h"
#include "processor/PluginProcessor.h"

/** Moves kits between a processor and KitData. Message thread only. */
namespace KitApplier
{
    /** The processor's current folder, pad files and locks. */
    KitData capture (const PellowickAudioProcessor& processor);

    /** A path from a kit, as a file, when it is absolute and not a "~" shorthand; otherwise
        the empty File, which is used for nothing. */
    juce::File absoluteFile (const juce::String& path);

    /** Applies a kit to the processor. First the folder, when it is an existing directory:
        loadSampleFolder rescans it and deals every pad that is unlocked at that moment. Then
        each listed pad: its file is loaded through the processor's loadSavedSample, which
        finds a file moved within the kit's folder and marks a pad missing whose file is found
        nowhere (a pad with an empty or unusable path keeps what it has), and its lock flag is
        set. Returns the folder that was loaded, or the empty File. */
    juce::File apply (PellowickAudioProcessor& processor, const KitData& kit);
}
