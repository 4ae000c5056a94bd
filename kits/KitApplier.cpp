#include "KitApplier.h"

KitData KitApplier::capture (const PellowickAudioProcessor& processor)
{
    KitData kit;
    kit.folderPath = processor.sampleFolder.getFullPathName();
    kit.hasPadData = true;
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
