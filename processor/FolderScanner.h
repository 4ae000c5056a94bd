#pragma once

#include <juce_core/juce_core.h>

/** Lists every audio file under a folder and all of its subfolders.

    Walks the tree with the directory entries' own types (no extra stat per file) and matches
    the file patterns "*.wav;*.aiff;*.aif;*.mp3;*.flac" ignoring letter case, as file names
    are matched on desktop systems. Symbolic links are followed, but a link that leads back
    into a folder already being walked is not entered again, so a link loop cannot hang the
    scan. Paths come back in the order the directory listing yields them.
*/
namespace FolderScanner
{
    juce::StringArray findAudioFiles (const juce::File& folder);

    /** True when a file name matches one of the scan's patterns. */
    bool matchesAudioPattern (const char* fileName) noexcept;
}
