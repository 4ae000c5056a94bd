/*
 * Reads and writes the per-library cache files. defaultFolder and fileFor name them, and describe
 * gives the size and modification time that key an entry. load checks every line and rejects the
 * whole file on any bad field; save writes all entries through a temporary file. The header
 * carries the classifier's model id in hex, so files written under another model load as empty.
 */
#include "RoleCache.h"

#include "RoleWeights.h"

#include <sys/stat.h>

namespace RoleCache
{
    namespace
    {
        juce::String header()
        {
            return "Zorvik roles 2 " + juce::String::toHexString ((juce::int64) RoleWeights::modelId);
        }
    }

    juce::File defaultFolder()
    {
        const auto xdg = juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {});
        if (juce::File::isAbsolutePath (xdg))
            return juce::File (xdg).getChildFile ("Zorvik");
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".cache/Zorvik");
    }

    juce::File fileFor (const juce::File& cacheFolder, const juce::File& library)
    {
        const auto path = library.getFullPathName();
        // The path's 64-bit hash in hex, so the same folder always maps to the same file name.
        const auto hash = juce::String::toHexString (path.hashCode64());
        return cacheFolder.getChildFile ("roles-" + hash + ".tsv");
    }

    bool describe (const juce::File& file, Entry& entry)
    {
        struct stat info {};
        if (::stat (file.getFullPathName().toRawUTF8(), &info) != 0)
            return false;
        entry.size = (juce::int64) info.st_size;
        // Milliseconds: 5 s and 250 000 000 ns give 5250.
        entry.modified = (juce::int64) info.st_mtim.tv_sec * 1000 + (juce::int64) info.st_mtim.tv_nsec / 1000000;
        return true;
    }

    Entries load (const juce::File& cacheFile)
    {
        juce::StringArray lines;
        cacheFile.readLines (lines);
        if (lines.isEmpty() || lines[0] != header())
            return {};
        Entries entries;
        for (int i = 1; i < lines.size(); ++i)
        {
            if (lines[i].isEmpty() && i == lines.size() - 1)
                break; // the final line break
            const auto fields = juce::StringArray::fromTokens (lines[i], "\t", {});
            // Exactly seven fields. Size and role must be plain digits, the modification time may
            // carry a minus sign, and the path may not be empty.
            if (fields.size() != 7 || ! fields[0].containsOnly ("0123456789") || ! fields[1].containsOnly ("-0123456789")
                || ! fields[2].containsOnly ("0123456789") || fields[0].isEmpty() || fields[2].isEmpty()
                || fields[6].isEmpty())
                return {};
            Entry entry;
            entry.size = fields[0].getLargeIntValue();
            entry.modified = fields[1].getLargeIntValue();
            const int role = fields[2].getIntValue();
            entry.confidence = fields[3].getFloatValue();
            // The negated range test also rejects NaN, because every comparison with NaN is false.
            if (role < 0 || role > (int) Role::unknown || ! (entry.confidence >= 0.0f && entry.confidence <= 1.0f))
                return {};
            entry.role = (Role) role;
            entry.pitchHz = fields[4].getFloatValue();
            if (! (entry.pitchHz >= 0.0f && entry.pitchHz < 100000.0f))
                return {};
            entry.failure = fields[5];
            entries[fields[6]] = entry;
        }
        return entries;
    }

    bool save (const juce::File& cacheFile, const Entries& entries)
    {
        if (! cacheFile.getParentDirectory().createDirectory())
            return false;
        juce::MemoryOutputStream text;
        text << header() << "\n";
        // Paths holding a tab or line break are skipped, since they would break the line format;
        // the failure text has those characters removed.
        for (const auto& [path, e] : entries)
            if (! path.containsAnyOf ("\t\r\n"))
                text << juce::String (e.size) << "\t" << juce::String (e.modified) << "\t" << juce::String ((int) e.role)
                     << "\t" << juce::String (e.confidence, 3) << "\t" << juce::String (e.pitchHz, 1) << "\t" << e.failure.removeCharacters ("\t\r\n")
                     << "\t" << path << "\n";
        // The data goes into a temporary beside the target and then replaces it, so a failed write
        // leaves the old cache in place.
        juce::TemporaryFile temporary (cacheFile);
        return temporary.getFile().replaceWithData (text.getData(), text.getDataSize())
               && temporary.overwriteTargetFileWithTemporary();
    }
}
