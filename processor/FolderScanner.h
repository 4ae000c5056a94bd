#pragma once

#include <juce_core/juce_core.h>

/** Lists every audio file under a folder and all of its subfolders.

    Walks the tree with the directory entries' own types (no extra stat per file or folder)
    and matches the file patterns "*.wav;*.aiff;*.aif;*.mp3;*.flac" ignoring letter case, as
    file names are matched on desktop systems. Only regular files are listed: a FIFO, socket or
    device with an audio name is not. Hidden files and folders (names starting with a dot, the
    AppleDouble "._name" twins among them) and "__MACOSX" folders are passed over: they hold
    metadata, never audio. Paths come back in the order the listing yields them.

    Symbolic links to files are listed under their own names. Links to folders are followed only
    when they lead out of the root's tree: a link to a folder inside it is left alone, since the
    walk reaches that folder by its real path anyway. Past a link, each real folder (device and
    inode) is walked at most once per scan, and the root is never walked again: loops end, links
    that fan out to the same folders cannot multiply the walk, and its work stays linear in the
    real folders reached. A tree without links costs no identity check at all.
*/
namespace FolderScanner
{
    juce::StringArray findAudioFiles (const juce::File& folder);

    /** True when a file name matches one of the scan's patterns. */
    bool matchesAudioPattern (const char* fileName) noexcept;
}
