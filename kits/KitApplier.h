#pragma once

#include "KitFile.h"
#include "KitSnapshot.h"
#include "processor/PluginProcessor.h"

/** Moves kits between a processor and KitData (kit files) or KitSnapshot (the kit history).
    Message thread only. */
namespace KitApplier
{
    /** The processor's current folder, pad files and locks, and its Keep Roles mode. */
    KitData capture (const PellowickAudioProcessor& processor);

    /** A path from a kit, as a file, when it is absolute and not a "~" shorthand; otherwise
        the empty File, which is used for nothing. */
    juce::File absoluteFile (const juce::String& path);

    /** Applies a kit to the processor. First its Keep Roles mode; then the folder, when it is
        an existing directory: loadSampleFolder rescans it and deals every pad that is unlocked
        at that moment. Then each listed pad: its file is loaded through the processor's
        loadSavedSample, which finds a file moved within the kit's folder and marks a pad
        missing whose file is found nowhere (a pad with an empty or unusable path keeps what it
        has), and its lock flag is set. Returns the folder that was loaded, or the empty File. */
    juce::File apply (PellowickAudioProcessor& processor, const KitData& kit);

    /** The pads exactly as they are, for the kit history. */
    KitSnapshot snapshot (const PellowickAudioProcessor& processor);

    /** Puts the pads back exactly as a snapshot held them, without a deal
        (PellowickAudioProcessor::restorePads): its folder, each pad's path, name and lock. A
        pad whose file has vanished or no longer decodes falls silent and still names its file,
        so nothing of the kit is lost. Keep Roles stays as it is. */
    void restore (PellowickAudioProcessor& processor, const KitSnapshot& kit);
}
