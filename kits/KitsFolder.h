#pragma once

#include <juce_core/juce_core.h>

/** The per-user folder of kit files: "AudioCorvane/Zorvik/kits" under the user application
    data directory: $XDG_CONFIG_HOME when set to an absolute path, else what JUCE reports
    (~/.config on Linux). Computed anew on every call, never cached. */
namespace KitsFolder
{
    /** The kits folder, created with its parents when missing (a failure is ignored). */
    juce::File get();

    /** The file of a kit: the kit name with ".json" appended, directly inside the folder.
        The name is used unchanged; callers check it with KitNames first. */
    juce::File kitFile (const juce::File& folder, const juce::String& kitName);

    /** The kit names in the folder: its regular, non-hidden "*.json" files (no FIFO, device
        or folder), not recursive, without the last extension, sorted as a file browser sorts them (case ignored, numbers by value). */
    juce::StringArray listKitNames (const juce::File& folder);
}
