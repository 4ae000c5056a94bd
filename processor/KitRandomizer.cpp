// Dealing random samples to pads, and loading a folder.

#include "PluginProcessor.h"

#include "DealRandom.h"

#include <vector>

juce::Random& dealRandom() noexcept
{
    static thread_local juce::Random random;
    return random;
}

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
    // The candidates are the pool entries no other pad plays: at most eleven paths to avoid.
    std::array<const juce::String*, numPads> avoided {};
    size_t numAvoided = 0;

    for (int k = 0; k < numPads; ++k)
        if (k != padIndex && samplePaths[(size_t) k].isNotEmpty())
            avoided[numAvoided++] = &samplePaths[(size_t) k];

    auto isCandidate = [&] (int position)
    {
        for (size_t i = 0; i < numAvoided; ++i)
            if (*avoided[i] == samplePool.getReference (position))
                return false;

        return true;
    };

    auto& random = dealRandom();
    const auto poolSize = samplePool.size();

    // Draw from the whole pool and draw again on an entry another pad plays: each candidate is
    // equally likely, and with a pool larger than the kit a second draw is rare. The pool needs
    // no index, so a folder of any size is ready to deal as soon as it is scanned.
    for (int attempt = 0; attempt < 32; ++attempt)
        if (auto pick = random.nextInt (poolSize); isCandidate (pick))
            return pick;

    // Most of the pool is on other pads (a small folder): list the candidates and draw once.
    // Either way every candidate has the same chance.
    std::vector<int> candidates;

    for (int position = 0; position < poolSize; ++position)
        if (isCandidate (position))
            candidates.push_back (position);

    if (! candidates.empty())
        return candidates[(size_t) random.nextInt ((int) candidates.size())];

    // Every pool file is on another pad already: a duplicate it must be.
    return random.nextInt (poolSize);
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
