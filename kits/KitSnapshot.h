#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** A kit exactly as the pads held it, for stepping back to it: the sample folder, each pad's
    file path and name (empty for a pad with no file), and each pad's lock. */
struct KitSnapshot
{
    static constexpr int numPads = 12;

    juce::String folderPath;
    std::array<juce::String, numPads> paths;
    std::array<juce::String, numPads> names;
    std::array<bool, numPads> locks {};

    bool operator== (const KitSnapshot& other) const
    {
        return folderPath == other.folderPath && paths == other.paths && names == other.names && locks == other.locks;
    }

    bool operator!= (const KitSnapshot& other) const { return ! operator== (other); }

    /** True when some pad holds a file: a kit worth going back to. */
    bool holdsASample() const
    {
        for (const auto& path : paths)
            if (path.isNotEmpty())
                return true;
        return false;
    }
};
