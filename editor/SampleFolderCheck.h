#pragma once

#include <juce_core/juce_core.h>

/** Whether a folder is worth loading, asked before the processor is handed it: an empty
    folder would leave the pads as they were while the window named the new folder. */
namespace SampleFolderCheck
{
    /** True when the folder or one of its subfolders holds a file that the sample scan takes
        (the same name patterns, regular files only). Stops at the first one, so a folder of samples costs a few
        directory entries; a link loop is not walked twice. */
    bool holdsAudioFile (const juce::File& folder);
}
