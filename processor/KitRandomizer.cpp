// Dealing random samples to pads, and loading a folder.

#include "PluginProcessor.h"

#include "DealRandom.h"

#include <algorithm>

juce::Random& dealRandom() noexcept
{
    static thread_local juce::Random random;
    return random;
}

void PellowickAudioProcessor::randomizePad (int padIndex)
{
    if (samplePool.isEmpty())
        return;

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

    auto& random = dealRandom();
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

    loadSampleIntoPad (padIndex, juce::File (samplePool[pick]));
}

void PellowickAudioProcessor::randomizeAllPads()
{
    for (int i = 0; i < numPads; ++i)
        if (! padLocked[(size_t) i])
            randomizePad (i);
}

void PellowickAudioProcessor::loadSampleFolder (const juce::File& folder)
{
    sampleFolder = folder;
    scanSampleFolder();
    folderLoaded = true;
    randomizeAllPads();
}
