#pragma once

#include "SharedBool.h"

#include <juce_core/juce_core.h>

#include <array>

/** The pads whose saved sample could not be found: a host state or a kit named a file that is
    not there (the library moved, a drive is not mounted) and MovedSampleFinder found it
    nowhere else.

    A missing pad plays nothing and keeps its saved path and name in the processor's
    samplePaths and sampleNames, so the host state and any kit saved meanwhile still name its
    file, and a later session where the file is plays it again. Each missing pad remembers the
    sample folder its file was saved with, which "Locate folder…" needs to find it under a new
    one. A pad stops being missing as soon as it holds a sample again (loaded, dealt or
    relocated).

    A refused pad is marked alike: its file is there but cannot be loaded (longer than a pad
    holds, not audio, damaged). It plays nothing and keeps its saved path and name too, and
    carries the reason to show; it is not missing (no folder to locate it in), so count() and
    folderLookedFor() pass it over.

    The processor changes this under its padChangeLock; the window reads it on the message
    thread, as it reads the names.
*/
class MissingSamples
{
public:
    static constexpr int numPads = 12;

    bool isMissing (int padIndex) const noexcept { return missing[(size_t) padIndex]; }

    /** Why a refused pad's file cannot be loaded ("longer than 30 seconds"); empty for a pad
        that is not refused. */
    const juce::String& refusalOf (int padIndex) const noexcept { return refusals[(size_t) padIndex]; }

    /** The sample folder a missing pad's file was saved with (the empty File when none). */
    const juce::File& savedFolderOf (int padIndex) const noexcept { return savedFolders[(size_t) padIndex]; }

    /** How many pads are missing. */
    int count() const noexcept;

    /** The folder the window names as the one looked for: that of the first missing pad. */
    juce::File folderLookedFor() const;

    void mark (int padIndex, const juce::File& savedFolder);
    /** Marks a pad refused for the given reason (no longer missing). */
    void markRefused (int padIndex, const juce::String& reason);
    /** Neither missing nor refused. */
    void clear (int padIndex);

private:
    std::array<SharedBool, numPads> missing {};
    std::array<juce::File, numPads> savedFolders;
    std::array<juce::String, numPads> refusals;
};
