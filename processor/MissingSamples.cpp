/*
 * Keeps each pad's missing flag, saved folder and refusal reason in step: marking a pad missing
 * clears its refusal, and marking it refused first clears everything, so no pad is both.
 */
#include "MissingSamples.h"

int MissingSamples::count() const noexcept
{
    int missingPads = 0;
    for (const auto& flag : missing)
        missingPads += flag ? 1 : 0;
    return missingPads;
}

juce::File MissingSamples::folderLookedFor() const
{
    // Pads are looked at in index order; with none missing the empty File comes back.
    for (int i = 0; i < numPads; ++i)
        if (isMissing (i))
            return savedFolderOf (i);
    return {};
}

void MissingSamples::mark (int padIndex, const juce::File& savedFolder)
{
    missing[(size_t) padIndex] = true;
    savedFolders[(size_t) padIndex] = savedFolder;
    refusals[(size_t) padIndex].clear();
}

void MissingSamples::markRefused (int padIndex, const juce::String& reason)
{
    clear (padIndex);
    refusals[(size_t) padIndex] = reason;
}

void MissingSamples::clear (int padIndex)
{
    missing[(size_t) padIndex] = false;
    savedFolders[(size_t) padIndex] = juce::File();
    refusals[(size_t) padIndex].clear();
}
