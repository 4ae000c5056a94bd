#pragma once

#include "Role.h"

#include <juce_core/juce_core.h>

#include <unordered_map>

/** What the sound analysis found for a library's files, kept between sessions.

    One file per library folder in the cache folder ($XDG_CACHE_HOME/Zorvik, or ~/.cache/Zorvik),
    named after a hash of the library's path. Each entry is keyed by the sample's path, size and
    modification time: a file that changed is analysed again. The file is text: a first line
    naming the format and the classifier it was made with (entries of another classifier are not
    used), then one line per file: size, modification time (ms), role number, confidence,
    fundamental (Hz), failure reason (empty when the sound was heard), path, tab-separated. A file that does not
    read exactly so is ignored as a whole, and the library analysed again. Written to a temporary
    file and renamed into place, so instances of other processes never see half a file.

    Static functions, any thread; they touch only the files named. */
namespace RoleCache
{
    struct Entry
    {
        juce::int64 size = 0, modified = 0;
        Role role = Role::unknown;
        float confidence = 0.0f;
        float pitchHz = 0.0f; // the sound's fundamental (SoundFeatures::fundamentalHz); 0 when not heard
        juce::String failure;
    };

    using Entries = std::unordered_map<juce::String, Entry>;

    /** $XDG_CACHE_HOME/Zorvik when the variable holds an absolute path, else ~/.cache/Zorvik. */
    juce::File defaultFolder();

    /** The cache file of one library. */
    juce::File fileFor (const juce::File& cacheFolder, const juce::File& library);

    /** Fills in the size and modification time an entry for this file must carry; false when
        the file cannot be examined. */
    bool describe (const juce::File& file, Entry& entry);

    /** The entries of a cache file; none when it is missing, damaged or of another classifier. */
    Entries load (const juce::File& cacheFile);

    /** Writes the entries; false when the cache folder or file cannot be written. */
    bool save (const juce::File& cacheFile, const Entries& entries);
}
