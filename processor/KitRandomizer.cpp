// Dealing random samples to pads (from the whole pool, or by folder to keep roles), and
// loading a folder.

#include "PluginProcessor.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
    // A uniform pick among a folder's files that no other pad plays (both lists ascending pool
    // positions); once every one is taken, among all of the folder's files.
    int pickInFolder (const std::vector<int>& folderFiles, const std::vector<int>& taken, juce::Random& random)
    {
        std::vector<int> candidates;
        candidates.reserve (folderFiles.size());
        std::set_difference (folderFiles.begin(), folderFiles.end(), taken.begin(), taken.end(),
                             std::back_inserter (candidates));

        const auto& from = candidates.empty() ? folderFiles : candidates;
        return from[(size_t) random.nextInt ((int) from.size())];
    }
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

    // One generator per thread, seeded from the clock: the framework's shared system generator
    // is not safe to draw from on two threads at once.
    static thread_local juce::Random random;

    if (keepRoles && samplePaths[(size_t) padIndex].isNotEmpty())
    {
        if (auto* folderFiles = index.positionsInFolder (PoolIndex::folderOf (samplePaths[(size_t) padIndex])))
        {
            loadSampleIntoPad (padIndex, juce::File (samplePool[pickInFolder (*folderFiles, taken, random)]));
            return;
        }
    }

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
