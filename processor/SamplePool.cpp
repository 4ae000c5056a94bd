// The sample pool: every audio file found under the sample folder.

#include "PluginProcessor.h"

#include "FolderScanner.h"

void PellowickAudioProcessor::scanSampleFolder()
{
    juce::File folder;

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);
        folder = sampleFolder;
    }

    auto scanned = scanPool (folder);

    const std::lock_guard<std::mutex> guard (padChangeLock);
    installPool (std::move (scanned));
}

PellowickAudioProcessor::ScannedPool PellowickAudioProcessor::scanPool (const juce::File& folder)
{
    ScannedPool scanned;

    if (folder.getFullPathName().isNotEmpty() && folder.isDirectory())
        scanned.paths = FolderScanner::findAudioFiles (folder);

    scanned.index.rebuild (scanned.paths);
    return scanned;
}

void PellowickAudioProcessor::installPool (ScannedPool&& scanned)
{
    // Moving the array keeps its storage, so the index still knows it as its own pool.
    samplePool = std::move (scanned.paths);
    poolIndex = std::move (scanned.index);
}

void PellowickAudioProcessor::clearPool()
{
    samplePool.clear();
    samplePool.minimiseStorageOverheads();
    poolIndex.rebuild (samplePool);
}

const PoolIndex& PellowickAudioProcessor::currentPoolIndex()
{
    if (! poolIndex.isFor (samplePool))
        poolIndex.rebuild (samplePool);

    return poolIndex;
}
