#pragma once

#include "roles/PadRoles.h"

#include <juce_core/juce_core.h>

#include <array>

/** A kit exactly as the pads held it, for stepping back to it: the sample folder, each pad's
    file path and name (empty for a pad with no file), each pad's lock, the Keep Roles, Deal by Role
    and Match Levels modes with each pad's role,
    and the kit name the window showed with its edited mark (empty: no saved kit). */
struct KitSnapshot
{
    static constexpr int numPads = 12;

    juce::String folderPath;
    std::array<juce::String, numPads> paths;
    std::array<juce::String, numPads> names;
    std::array<bool, numPads> locks {};
    bool keepRoles = false;
    bool dealByRole = false;
    bool matchLevels = false;
    PadRoles::Map padRoles = PadRoles::defaults();
    juce::String kitName;
    bool kitEdited = false;

    bool operator== (const KitSnapshot& other) const
    {
        return folderPath == other.folderPath && paths == other.paths && names == other.names && locks == other.locks
            && keepRoles == other.keepRoles && dealByRole == other.dealByRole && matchLevels == other.matchLevels
            && padRoles == other.padRoles && kitName == other.kitName && kitEdited == other.kitEdited;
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
