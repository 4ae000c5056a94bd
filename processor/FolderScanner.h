#pragma once

#include <juce_core/juce_core.h>

/** Lists every audio file under a folder and all of its subfolders.

    Walks the tree with the directory entries' own types (no extra stat per file) and matches
    the file patterns "*.wav;*.aiff;*.aif;*.mp3;*.flac" ignoring letter case, as file names
    are matched on desktop systems. Only regular files are listed (a FIFO, socket or device
    with an audio name is not). Symbolic links are followed, but each real folder (device
    and inode) is walked at most once per scan, under the first path that reaches it: a link
    loop cannot hang the scan, links that fan out to the same folders cannot multiply it, and
    the work stays linear in the real folders reached. A folder reachable by two paths gives
    its files once. Paths come back in the order the directory listing yields them.
*/
namespace FolderScanner
{
    juce::StringArray findAudioFiles (const juce::File& folder);

    /** True when a file name matches one of the scan's patterns. */
    bool matchesAudioPattern (const char* fileName) noexcept;
}
