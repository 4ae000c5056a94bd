/*
 * Moves a processor's folder, pad files, names, locks, modes and pad roles into KitData or
 * KitSnapshot and back. capture and snapshot only read the processor. apply and restore first set
 * the three modes and the role map, then hand every pad to restorePads in one call. absoluteFile
 * screens every folder path on the way in, and also every pad path in apply.
 */
#include "KitApplier.h"

KitData KitApplier::capture (const PellowickAudioProcessor& processor)
{
    KitData kit;
    kit.folderPath = processor.sampleFolder.getFullPathName();
    kit.hasPadData = true;
    kit.keepRoles = processor.keepRoles;
    kit.dealByRole = processor.dealByRole;
    kit.matchLevels = processor.matchLevels;
    kit.padRoles = processor.padRoleMap();
    // Each of the numPads pads adds one path and one lock, so samples and locks always end up the
    // same length.
    for (size_t i = 0; i < (size_t) PellowickAudioProcessor::numPads; ++i)
    {
        kit.samples.add (processor.samplePaths[i]);
        kit.locks.add (processor.padLocked[i]);
    }
    return kit;
}

juce::File KitApplier::absoluteFile (const juce::String& path)
{
    // For example, "~/kick.wav" and the relative "Drums/kick.wav" both give the empty File, which
    // callers compare against to mean unusable.
    if (path.startsWithChar ('~') || ! juce::File::isAbsolutePath (path))
        return {};
    return juce::File (path);
}

juce::File KitApplier::apply (PellowickAudioProcessor& processor, const KitData& kit)
{
    processor.keepRoles = kit.keepRoles;
    processor.dealByRole = kit.dealByRole;
    processor.matchLevels = kit.matchLevels;
    processor.setPadRoleMap (kit.padRoles);

    // The pads as the kit lists them, applied at once as Back and Forward apply a kit: no
    // deal, so no random sample is heard, or saved, on a pad whose file cannot be loaded.
    // Pads the kit does not list keep what they have.
    std::array<juce::String, PellowickAudioProcessor::numPads> paths = processor.samplePaths;
    // Copies of the current pads, so a kit that lists fewer pads changes only those and leaves the
    // rest as they are.
    std::array<juce::String, PellowickAudioProcessor::numPads> names = processor.sampleNames;
    std::array<bool, PellowickAudioProcessor::numPads> locks = processor.padLocked;

    // The jmin keeps a short kit from reading past its list and a long one from reaching past
    // numPads. A kit listing three samples changes only pads 0 to 2.
    for (int i = 0; i < juce::jmin (kit.samples.size(), PellowickAudioProcessor::numPads); ++i)
    {
        const auto file = absoluteFile (kit.samples[i]);
        // An unusable path empties both the path and the shown name. The pad's lock is still taken
        // from the kit.
        paths[(size_t) i] = file != juce::File() ? kit.samples[i] : juce::String();
        names[(size_t) i] = file != juce::File() ? file.getFileNameWithoutExtension() : juce::String();
        locks[(size_t) i] = kit.locks[i];
    }

    const auto folder = absoluteFile (kit.folderPath);
    processor.restorePads (folder, paths, names, locks, true);
    // The folder goes to restorePads even when it is not a directory, but only an existing
    // directory is returned.
    return folder != juce::File() && folder.isDirectory() ? folder : juce::File();
}

KitSnapshot KitApplier::snapshot (const PellowickAudioProcessor& processor)
{
    KitSnapshot kit;
    kit.folderPath = processor.sampleFolder.getFullPathName();
    kit.paths = processor.samplePaths;
    kit.names = processor.sampleNames;
    kit.locks = processor.padLocked;
    kit.keepRoles = processor.keepRoles;
    kit.dealByRole = processor.dealByRole;
    kit.matchLevels = processor.matchLevels;
    kit.padRoles = processor.padRoleMap();
    return kit;
}

void KitApplier::restore (PellowickAudioProcessor& processor, const KitSnapshot& kit)
{
    processor.keepRoles = kit.keepRoles;
    processor.dealByRole = kit.dealByRole;
    processor.matchLevels = kit.matchLevels;
    processor.setPadRoleMap (kit.padRoles);
    // The snapshot's pad paths go to restorePads as stored. Only the folder passes through
    // absoluteFile here.
    processor.restorePads (absoluteFile (kit.folderPath), kit.paths, kit.names, kit.locks);
}
