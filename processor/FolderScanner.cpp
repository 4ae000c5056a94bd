#include "FolderScanner.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <unordered_set>
#include <utility>

namespace FolderScanner
{
namespace
{
    using FolderIdentity = std::pair<dev_t, ino_t>;

    class Walker
    {
    public:
        juce::StringArray found;

        void walk (std::string& path)
        {
            auto* dir = opendir (path.empty() ? "/" : path.c_str());

            if (dir == nullptr)
                return;

            // The open folder's own identity: no second path lookup, and whatever way it was reached.
            struct stat folderInfo {};

            if (fstat (dirfd (dir), &folderInfo) != 0 || ! walked.insert ({ folderInfo.st_dev, folderInfo.st_ino }).second)
            {
                closedir (dir);
                return;
            }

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

                if (type == DT_DIR)
                {
                    walk (path);
                    continue;
                }

                // Links, and file systems that give no type, need a stat to learn what the entry is.
                struct stat info {};

                if (type != DT_LNK && type != DT_UNKNOWN)
                    continue;

                if (stat (path.c_str(), &info) != 0)
                    continue;

                if (S_ISDIR (info.st_mode))
                    walk (path);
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
    // Called for every file in the tree: look at the extension once, rather than try each pattern.
    auto* dot = std::strrchr (fileName, '.');

    if (dot == nullptr)
        return false;

    auto* extension = dot + 1;

    switch (std::strlen (extension))
    {
        case 3: return strcasecmp (extension, "wav") == 0 || strcasecmp (extension, "aif") == 0 || strcasecmp (extension, "mp3") == 0;
        case 4: return strcasecmp (extension, "aiff") == 0 || strcasecmp (extension, "flac") == 0;
        default: return false;
    }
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
    walker.walk (path);
    return std::move (walker.found);
}
}
