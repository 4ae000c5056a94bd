// The sample pool: every audio file found under the sample folder.

#include "PluginProcessor.h"

#include "FolderScanner.h"

void PellowickAudioProcessor::scanSampleFolder()
{
    clearPool();

    if (sampleFolder.getFullPathName().isNotEmpty() && sampleFolder.isDirectory())
        samplePool = FolderScanner::findAudioFiles (sampleFolder);

    poolIndex.rebuild (samplePool);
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
