#pragma once

#include "KitFile.h"
#include "KitSnapshot.h"
#include "processor/PluginProcessor.h"

/** Moves kits between a processor and KitData (kit files) or KitSnapshot (the kit history).
    Message thread only. */
namespace KitApplier
{
    /** The processor's current folder, pad files and locks, and its modes (Keep Roles, Deal by
        Role, Match Levels) with each pad's role. */
    KitData capture (const PellowickAudioProcessor& processor);

    /** A path from a kit, as a file, when it is absolute and not a "~" shorthand; otherwise
        the empty File, which is used for nothing. */
    juce::File absoluteFile (const juce::String& path);

    /** Applies a kit to the processor as Back and Forward apply a snapshot, without a deal:
        first its modes and pad roles, then its folder (scanned, when it is another than the
        current one) and each listed pad's file and lock, all at once
        (PellowickAudioProcessor::restorePads). A pad whose file is gone is looked for in the
        kit's library by MovedSampleFinder's rule; one found nowhere, or that does not load,
        is silent and keeps the kit's path and name (a gone file marks it missing). A pad with
        an empty or unusable path is left empty; pads the kit does not list keep what they
        have. Returns the kit's folder when it exists, or the empty File. */
    juce::File apply (PellowickAudioProcessor& processor, const KitData& kit);

    /** The pads exactly as they are, and the modes with each pad's role, for the kit history (the kit
        name and its edited mark are the window's to fill in). */
    KitSnapshot snapshot (const PellowickAudioProcessor& processor);

    /** Puts the pads back exactly as a snapshot held them, without a deal
        (PellowickAudioProcessor::restorePads): its folder, each pad's path, name and lock. A
        pad whose file has vanished or no longer decodes falls silent and still names its file,
        so nothing of the kit is lost. The modes and pad roles are set as the snapshot held
        them. */
    void restore (PellowickAudioProcessor& processor, const KitSnapshot& kit);
}
