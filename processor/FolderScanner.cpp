#include "FolderScanner.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

namespace FolderScanner
{
namespace
{
    bool endsWithIgnoringCase (const char* name, size_t length, const char* suffix) noexcept
    {
        auto suffixLength = std::strlen (suffix);
        return length >= suffixLength && strcasecmp (name + length - suffixLength, suffix) == 0;
    }

    using FolderIdentity = std::pair<dev_t, ino_t>;

    class Walker
    {
    public:
        juce::StringArray found;

        void walk (std::string& path, const struct stat& folderInfo)
        {
            if (! walked.insert ({ folderInfo.st_dev, folderInfo.st_ino }).second)
                return;

            auto* dir = opendir (path.empty() ? "/" : path.c_str());

            if (dir == nullptr)
                return;

            auto pathLength = path.size();

            while (auto* entry = readdir (dir))
            {
                auto* name = entry->d_name;

                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;

                auto type = entry->d_type;

                // Most entries are plain files: settle those by name alone, before any path work.
                if (type == DT_REG)
                {
                    if (matchesAudioPattern (name))
                        found.add (joined (path, pathLength, name));

                    continue;
                }

                path.resize (pathLength);
                path += '/';
                path += name;
                struct stat info {};

                // Links and file systems that give no type need one stat to learn what the entry
                // is; folders need one for their identity, which keeps each to one walk.
                if (stat (path.c_str(), &info) != 0)
                    continue;

                if (S_ISDIR (info.st_mode))
                    walk (path, info);
                else if (S_ISREG (info.st_mode) && matchesAudioPattern (name))
                    found.add (juce::String::fromUTF8 (path.data(), (int) path.size()));
            }

            path.resize (pathLength);
            closedir (dir);
        }

    private:
        static juce::String joined (std::string& path, size_t pathLength, const char* name)
        {
            path.resize (pathLength);
            path += '/';
            path += name;
            return juce::String::fromUTF8 (path.data(), (int) path.size());
        }

        struct IdentityHash
        {
            size_t operator() (const FolderIdentity& id) const noexcept
            {
                return std::hash<ino_t>() (id.second) ^ (std::hash<dev_t>() (id.first) * 31);
            }
        };

        std::unordered_set<FolderIdentity, IdentityHash> walked;
    };
}

bool matchesAudioPattern (const char* fileName) noexcept
{
    auto length = std::strlen (fileName);

    for (auto* suffix : { ".wav", ".aiff", ".aif", ".mp3", ".flac" })
        if (endsWithIgnoringCase (fileName, length, suffix))
            return true;

    return false;
}

juce::StringArray findAudioFiles (const juce::File& folder)
{
    auto root = folder.getFullPathName();

    if (root.isEmpty())
        return {};

    std::string path (root.toRawUTF8());
    struct stat info {};

    if (stat (path.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode))
        return {};

    // The root's own path is kept as given, so pool entries match juce::File::getFullPathName.
    // Entries are joined with '/', so the root's own trailing slash goes ("/" becomes "").
    if (! path.empty() && path.back() == '/')
        path.pop_back();

    Walker walker;
    walker.walk (path, info);
    return std::move (walker.found);
}
}
