/*
 * Maps each pool path to every position it holds, built in one pass by rebuild, and derives on
 * first demand a second map from folder text to the sorted positions of that folder's files.
 * rebuild keeps the pool's size and first-entry pointer for isFor to compare, and drops the folder
 * map so the next positionsInFolder call builds it again from the path map.
 */
#include "PoolIndex.h"

#include <algorithm>

void PoolIndex::rebuild (const juce::StringArray& pool)
{
    positions.clear();
    positions.reserve ((size_t) pool.size());

    for (int i = 0; i < pool.size(); ++i)
        positions[pool[i]].push_back (i);

    poolSize = pool.size();
    poolData = pool.begin();
    folderPositions.clear();
    folderPositionsBuilt = false;
}

bool PoolIndex::isFor (const juce::StringArray& pool) const noexcept
{
    return poolSize == pool.size() && poolData == pool.begin();
}

const std::vector<int>* PoolIndex::positionsOf (const juce::String& path) const
{
    auto found = positions.find (path);
    return found != positions.end() ? &found->second : nullptr;
}

const std::vector<int>* PoolIndex::positionsInFolder (const juce::String& folder) const
{
    if (! folderPositionsBuilt)
    {
        for (const auto& [path, pathPositions] : positions)
        {
            auto& inFolder = folderPositions[folderOf (path)];
            inFolder.insert (inFolder.end(), pathPositions.begin(), pathPositions.end());
        }

        // The path map is unordered, so a folder's positions arrive in any order and are sorted
        // here.
        for (auto& entry : folderPositions)
            std::sort (entry.second.begin(), entry.second.end());

        folderPositionsBuilt = true;
    }

    auto found = folderPositions.find (folder);
    return found != folderPositions.end() ? &found->second : nullptr;
}

juce::String PoolIndex::folderOf (const juce::String& path)
{
    const auto separator = path.lastIndexOfChar (juce::File::getSeparatorChar());
    // For example, "a/b/c.wav" with '/' as separator gives "a/b"; a path with no separator gives
    // the empty folder.
    return separator < 0 ? juce::String() : path.substring (0, separator);
}
