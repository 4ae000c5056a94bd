#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <vector>

/** Finds where paths stand in the sample pool without walking it.

    Dealing a pad must skip every pool entry that another pad plays. Looking those few paths
    up here costs the same for any pool size, where comparing each pool entry with each pad's
    path would grow with the pool. The index is built for one pool; rebuild it when the pool
    changes (isFor tells whether it still matches).
*/
class PoolIndex
{
public:
    void rebuild (const juce::StringArray& pool);

    /** True when the index was built for this pool and it still has the same entries. */
    bool isFor (const juce::StringArray& pool) const noexcept;

    /** Positions in the pool whose text equals path exactly (case-sensitive). */
    const std::vector<int>* positionsOf (const juce::String& path) const;

    /** Ascending positions of the pool entries directly inside a folder (subfolders not
        included), or nullptr when it holds none. Folders are compared as path text, as
        folderOf gives them. Built on first use for a pool: only dealing by folder needs it. */
    const std::vector<int>* positionsInFolder (const juce::String& folder) const;

    /** The folder part of a path: the text before its last separator, or empty. */
    static juce::String folderOf (const juce::String& path);

private:
    struct StringHash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };

    std::unordered_map<juce::String, std::vector<int>, StringHash> positions;
    mutable std::unordered_map<juce::String, std::vector<int>, StringHash> folderPositions;
    mutable bool folderPositionsBuilt = false;
    int poolSize = -1;
    const juce::String* poolData = nullptr;
};
