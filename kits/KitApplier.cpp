#include "KitApplier.h"

KitData KitApplier::capture (const PellowickAudioProcessor& processor)
{
    KitData kit;
    kit.folderPath = processor.sampleFolder.getFullPathName();
    kit.hasPadData = true;
    kit.keepRoles = processor.keepRoles;
    for (size_t i = 0; i < (size_t) PellowickAudioProcessor::numPads; ++i)
    {
        kit.samples.add (processor.samplePaths[i]);
        kit.locks.add (processor.padLocked[i]);
    }
    return kit;
}

juce::File KitApplier::absoluteFile (const juce::String& path)
{
    if (path.startsWithChar ('~') || ! juce::File::isAbsolutePath (path))
        return {};
    return juce::File (path);
}

juce::File KitApplier::apply (PellowickAudioProcessor& processor, const KitData& kit)
{
    // The kit's mode first: the folder load below deals under it.
    processor.keepRoles = kit.keepRoles;

    juce::File loadedFolder;
    const auto folder = absoluteFile (kit.folderPath);
    if (folder != juce::File() && folder.isDirectory())
    {
        processor.loadSampleFolder (folder);
        loadedFolder = folder;
    }

    for (int i = 0; i < kit.samples.size(); ++i)
    {
        // Where the file was, else where a reorganised library holds it now; a pad whose
        // file is found nowhere is left silent and missing, still naming it.
        if (absoluteFile (kit.samples[i]) != juce::File())
            processor.loadSavedSample (i, kit.samples[i], folder);
        processor.padLocked[(size_t) i] = kit.locks[i];
    }
    return loadedFolder;
}

KitSnapshot KitApplier::snapshot (const PellowickAudioProcessor& processor)
{
    KitSnapshot kit;
    kit.folderPath = processor.sampleFolder.getFullPathName();
    kit.paths = processor.samplePaths;
    kit.names = processor.sampleNames;
    kit.locks = processor.padLocked;
    return kit;
}

void KitApplier::restore (PellowickAudioProcessor& processor, const KitSnapshot& kit)
{
    processor.restorePads (absoluteFile (kit.folderPath), kit.paths, kit.names, kit.locks);
}
