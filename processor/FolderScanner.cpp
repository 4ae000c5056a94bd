#include "FolderScanner.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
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

        /** Starts at the root, whose path is `path`; false when it cannot be opened. */
        bool start (std::string& path)
        {
            auto root = open (path.empty() ? "/" : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            char real[PATH_MAX];

            if (root < 0 || realpath (path.empty() ? "/" : path.c_str(), real) == nullptr)
            {
                if (root >= 0)
                    close (root);
                return false;
            }

            rootRealPath = real;

            // Known from the start, so a walk through links that comes back round to the root
            // stops there.
            if (struct stat info {}; fstat (root, &info) == 0)
                walked.insert ({ info.st_dev, info.st_ino });

            walk (root, path, false);
            return true;
        }

    private:
        /** Walks the open folder `folder` (taken over, closed here) whose path is `path`.
            Past a link, each folder is first checked against the ones already walked. */
        void walk (int folder, std::string& path, bool pastALink)
        {
            if (pastALink && ! isFirstVisit (folder))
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

                // Hidden entries (".", "..", AppleDouble "._" twins, ".Trash" and the like) and
                // the "__MACOSX" folders that zip archives carry hold metadata, never audio.
                if (name[0] == '.' || std::strcmp (name, "__MACOSX") == 0)
                    continue;

                auto type = entry->d_type;

                // Most entries are plain files: settle those by name alone, before any path work.
                if (type == DT_REG)
                {
                    if (matchesAudioPattern (name))
                        found.add (joined (path, pathLength, name));

                    continue;
                }

                if (type == DT_DIR)
                {
                    enter (dirfd (dir), name, path, pathLength, pastALink);
                    continue;
                }

                if (type != DT_LNK && type != DT_UNKNOWN)
                    continue; // a FIFO, socket or device, whatever its name

                // Entries are reached from their open folder, never by their whole path.
                struct stat info {};

                if (fstatat (dirfd (dir), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
                    continue;

                const bool isLink = S_ISLNK (info.st_mode);

                if (isLink && fstatat (dirfd (dir), name, &info, 0) != 0)
                    continue; // a dangling link

                if (S_ISREG (info.st_mode))
                {
                    if (matchesAudioPattern (name))
                        found.add (joined (path, pathLength, name));
                }
                else if (S_ISDIR (info.st_mode) && (! isLink || leadsOutOfTheRoot (path, pathLength, name)))
                {
                    enter (dirfd (dir), name, path, pathLength, pastALink || isLink);
                }
            }

            path.resize (pathLength);
            closedir (dir);
        }

        void enter (int parent, const char* name, std::string& path, size_t pathLength, bool pastALink)
        {
            auto subfolder = openat (parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);

            if (subfolder < 0)
                return;

            path.resize (pathLength);
            path += '/';
            path += name;
            walk (subfolder, path, pastALink);
        }

        // A link to a folder inside the root's own tree is not followed: the walk reaches that
        // folder by its real path anyway, and following it would list its files twice.
        bool leadsOutOfTheRoot (std::string& path, size_t pathLength, const char* name)
        {
            path.resize (pathLength);
            path += '/';
            path += name;
            char real[PATH_MAX];
            auto resolved = realpath (path.c_str(), real);
            path.resize (pathLength);

            if (resolved == nullptr)
                return false;

            auto length = rootRealPath.size();
            bool inside = rootRealPath == "/" || (std::strncmp (real, rootRealPath.c_str(), length) == 0
                                                  && (real[length] == 0 || real[length] == '/'));
            return ! inside;
        }

        bool isFirstVisit (int folder)
        {
            struct stat info {};
            return fstat (folder, &info) == 0 && walked.insert ({ info.st_dev, info.st_ino }).second;
        }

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

        std::string rootRealPath;
        std::unordered_set<FolderIdentity, IdentityHash> walked; // folders walked past a link, and the root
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

    // The root's own path is kept as given, so pool entries match juce::File::getFullPathName.
    // Entries are joined with '/', so the root's own trailing slash goes ("/" becomes "").
    if (! path.empty() && path.back() == '/')
        path.pop_back();

    Walker walker;

    if (! walker.start (path))
        return {};

    return std::move (walker.found);
}
}
