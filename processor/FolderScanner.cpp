#include "FolderScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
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

        /** Walks the open folder `folder` (taken over, closed here) whose path is `path`. */
        void walk (int folder, std::string& path)
        {
            // The open folder's own identity: whatever way it was reached, and no path lookup.
            struct stat folderInfo {};

            if (fstat (folder, &folderInfo) != 0 || ! walked.insert ({ folderInfo.st_dev, folderInfo.st_ino }).second)
            {
                close (folder);
                return;
            }

            auto* dir = fdopendir (folder);

            if (dir == nullptr)
            {
                close (folder);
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

                // Links, and file systems that give no type, need a stat to learn what the entry
                // is. Entries are reached from their open folder, never by their whole path.
                struct stat info {};
                const bool needsStat = type == DT_LNK || type == DT_UNKNOWN;

                if (type != DT_DIR && (! needsStat || fstatat (dirfd (dir), name, &info, 0) != 0))
                    continue;

                if (type == DT_DIR || S_ISDIR (info.st_mode))
                {
                    auto subfolder = openat (dirfd (dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);

                    if (subfolder >= 0)
                    {
                        path.resize (pathLength);
                        path += '/';
                        path += name;
                        walk (subfolder, path);
                    }
                }
                else if (S_ISREG (info.st_mode) && matchesAudioPattern (name))
                {
                    found.add (joined (path, pathLength, name));
                }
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

    auto folderHandle = open (path.empty() ? "/" : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (folderHandle < 0)
        return {};

    Walker walker;
    walker.walk (folderHandle, path);
    return std::move (walker.found);
}
}
