#include "PoolIndex.h"

void PoolIndex::rebuild (const juce::StringArray& pool)
{
    positions.clear();
    positions.reserve ((size_t) pool.size());

    for (int i = 0; i < pool.size(); ++i)
        positions[pool[i]].push_back (i);

    poolSize = pool.size();
    poolData = pool.begin();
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
