// Dealing random samples to pads (from the whole pool, by folder to keep roles, or by role:
// PadRoleDeal.cpp), and loading a folder.

#include "PluginProcessor.h"

#include "DealRandom.h"

#include <cstring>
#include <utility>
#include <vector>

juce::Random& dealRandom() noexcept
{
    static thread_local juce::Random random;
    return random;
}

namespace
{
    // Pool positions of the files directly inside the folder that holds `path` (not in its
    // subfolders). A walk of the pool's bytes, as the deal keeps no index of the pool: a
    // folder's text is a prefix of its files' paths, and no separator follows it.
    std::vector<int> positionsInFolderOf (const juce::StringArray& pool, const juce::String& path)
    {
        std::vector<int> positions;
        const auto separator = (char) juce::File::getSeparatorChar();
        const auto* text = path.toRawUTF8();
        const auto* lastSeparator = std::strrchr (text, separator);

        if (lastSeparator == nullptr)
            return positions;

        const auto folderBytes = (size_t) (lastSeparator - text) + 1; // with its separator

        for (int i = 0; i < pool.size(); ++i)
        {
            const auto* entry = pool.getReference (i).toRawUTF8();

            if (std::strncmp (entry, text, folderBytes) == 0 && std::strchr (entry + folderBytes, separator) == nullptr
                && entry[folderBytes] != 0)
                positions.push_back (i);
        }

        return positions;
    }
}

void PellowickAudioProcessor::randomizePad (int padIndex)
{
    // Each refused pick leaves the pool, so this ends: with a file loaded, or an empty pool.
    for (;;)
    {
        juce::String pick;

        {
            const std::lock_guard<std::mutex> guard (padChangeLock);

            if (samplePool.isEmpty())
                return;

            pick = samplePool[pickFor (padIndex)];
        }

        auto why = AudioFileDecoder::Refusal::none;

        if (loadSampleIntoPad (padIndex, juce::File (pick), &why))
            return;

        const std::lock_guard<std::mutex> guard (padChangeLock);

        // Another thread may have installed a new pool meanwhile: the pick is then not in it,
        // and nothing is passed over.
        if (auto position = samplePool.indexOf (pick); position >= 0)
        {
            samplePool.remove (position);
            if ((size_t) position < poolKnown.size())
                poolKnown.erase (poolKnown.begin() + position);
            passedOverFiles.add (why);
        }
    }
}

PassedOverFiles PellowickAudioProcessor::takePassedOver()
{
    const std::lock_guard<std::mutex> guard (padChangeLock);
    return std::exchange (passedOverFiles, PassedOverFiles());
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

    if (dealByRole)
    {
        if (const auto position = pickByRole (padIndex, isCandidate); position >= 0)
            return position;
    }
    // Keeping roles: the candidates are the files of the pad's own folder that no other pad
    // plays, or any file of that folder once all are taken.
    else if (keepRoles && samplePaths[(size_t) padIndex].isNotEmpty())
    {
        const auto inFolder = positionsInFolderOf (samplePool, samplePaths[(size_t) padIndex]);

        if (! inFolder.empty())
        {
            std::vector<int> candidates;

            for (auto position : inFolder)
                if (isCandidate (position))
                    candidates.push_back (position);

            const auto& from = candidates.empty() ? inFolder : candidates;
            return from[(size_t) random.nextInt ((int) from.size())];
        }
    }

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
    const bool byRole = dealByRole;
    std::array<bool, numPads> dealt {};

    if (byRole)
    {
        // What the analysis knows now, once for the whole deal.
        const std::lock_guard<std::mutex> guard (padChangeLock);
        poolKnown.clear();
    }

    for (int i = 0; i < numPads; ++i)
    {
        dealt[(size_t) i] = ! padLocked[(size_t) i];
        if (dealt[(size_t) i])
            randomizePad (i);
    }

    if (byRole)
        orderTomsByPitch (dealt);
}

void PellowickAudioProcessor::loadSampleFolder (const juce::File& folder)
{
    auto scanned = scanPool (folder);

    {
        const std::lock_guard<std::mutex> guard (padChangeLock);
        sampleFolder = folder;
        installPool (std::move (scanned));
        folderLoaded = true;
        padChanges.fetch_add (1, std::memory_order_release);
    }

    randomizeAllPads();
}
