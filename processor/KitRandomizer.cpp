// Dealing random samples to pads, and loading a folder.

#include "PluginProcessor.h"

#include <algorithm>

void PellowickAudioProcessor::randomizePad (int padIndex)
{
    juce::String pick;

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);

        if (samplePool.isEmpty())
            return;

        pick = samplePool[pickFor (padIndex)];
    }

    loadSampleIntoPad (padIndex, juce::File (pick));
}

int PellowickAudioProcessor::pickFor (int padIndex)
{

    // The candidates are the pool entries no other pad plays. Rather than compare every entry
    // with every pad, look the other pads' paths up in the index and count around them.
    const auto& index = currentPoolIndex();
    std::vector<int> taken;

    for (int k = 0; k < numPads; ++k)
    {
        const auto& path = samplePaths[(size_t) k];

        if (k == padIndex || path.isEmpty())
            continue;

        if (auto* positions = index.positionsOf (path))
            taken.insert (taken.end(), positions->begin(), positions->end());
    }

    std::sort (taken.begin(), taken.end());
    taken.erase (std::unique (taken.begin(), taken.end()), taken.end());

    // One generator per thread, seeded from the clock: the framework's shared system generator
    // is not safe to draw from on two threads at once.
    static thread_local juce::Random random;
    auto numCandidates = samplePool.size() - (int) taken.size();
    int pick;

    if (numCandidates > 0)
    {
        // The n-th candidate in pool order: step past each taken position at or before it.
        pick = random.nextInt (numCandidates);

        for (auto position : taken)
            if (position <= pick)
                ++pick;
    }
    else
    {
        // Every pool file is on another pad already: a duplicate it must be.
        pick = random.nextInt (samplePool.size());
    }

    return pick;
}

void PellowickAudioProcessor::randomizeAllPads()
{
    for (int i = 0; i < numPads; ++i)
        if (! padLocked[(size_t) i])
            randomizePad (i);
}

void PellowickAudioProcessor::loadSampleFolder (const juce::File& folder)
{
    auto scanned = scanPool (folder);

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);
        sampleFolder = folder;
        installPool (std::move (scanned));
        folderLoaded = true;
    }

    randomizeAllPads();
}
