// The sample pool: every audio file found under the sample folder.

#include "PluginProcessor.h"

#include "FolderScanner.h"

void PellowickAudioProcessor::scanSampleFolder()
{
    juce::File folder;

    {
        // The folder is copied under the lock so that the slow scan below runs without holding it.
        const std::lock_guard<std::mutex> guard (padChangeLock);
        folder = sampleFolder;
    }

    auto scanned = scanPool (folder);

    // The lock is taken again because installPool changes the shared pool and reads sampleFolder.
    const std::lock_guard<std::mutex> guard (padChangeLock);
    installPool (std::move (scanned));
}

juce::StringArray PellowickAudioProcessor::scanPool (const juce::File& folder)
{
    // An unset folder, or one that is not a directory, gives an empty pool.
    if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
        return FolderScanner::findAudioFiles (folder);

    return {};
}

void PellowickAudioProcessor::installPool (juce::StringArray&& paths)
{
    samplePool = std::move (paths);
    // The new pool replaces the old one, so poolKnown is emptied along with it.
    poolKnown.clear();
    if (roleAnalysis != nullptr)
        roleAnalysis->analyse (sampleFolder, samplePool);
}

void PellowickAudioProcessor::clearPool()
{
    samplePool.clear();
    // Frees the array's storage as well as its entries.
    samplePool.minimiseStorageOverheads();
    poolKnown.clear();
}
