#include "MovedSampleFinder.h"

#include "NameFolding.h"
#include "UsablePath.h"

#include <cstring>
#include <limits>

namespace
{
    bool sameNameIgnoringCase (const char* a, const char* aEnd, const char* b, const char* bEnd)
    {
        return NameFolding::match (a, aEnd, b, bEnd);
    }

    // The part of a path below a folder, or nothing when the path is not inside it.
    const char* belowFolder (const char* path, const juce::File& folder)
    {
        const auto& folderPath = folder.getFullPathName();
        const auto bytes = (size_t) folderPath.getNumBytesAsUTF8();
        if (bytes == 0 || std::strncmp (path, folderPath.toRawUTF8(), bytes) != 0 || path[bytes] != '/')
            return nullptr;
        return path + bytes + 1;
    }

    // How many of the folder names just above two files match, from the files' own folders
    // outward, letter case ignored. Works on the paths' bytes in place: a library can hold
    // thousands of files of one name, and each is ranked.
    int matchingFolders (const char* a, const char* b)
    {
        const char* aEnd = std::strrchr (a, '/');
        const char* bEnd = std::strrchr (b, '/');
        int count = 0;

        // Each end points at the separator after the folder name being compared.
        while (aEnd != nullptr && bEnd != nullptr && aEnd > a && bEnd > b)
        {
            const char* aStart = aEnd;
            while (aStart > a && aStart[-1] != '/')
                --aStart;

            const char* bStart = bEnd;
            while (bStart > b && bStart[-1] != '/')
                --bStart;

            if (! sameNameIgnoringCase (aStart, aEnd, bStart, bEnd))
                break;

            ++count;

            if (aStart == a || bStart == b)
                break;

            aEnd = aStart - 1;
            bEnd = bStart - 1;
        }

        return count;
    }

    // The file name part of a pool entry, without making a string of it: the pool can hold a
    // hundred thousand entries and each is looked at once per search.
    juce::CharPointer_UTF8 fileNameOf (const juce::String& path)
    {
        const char* raw = path.toRawUTF8();
        const char* slash = std::strrchr (raw, '/');
        return juce::CharPointer_UTF8 (slash != nullptr ? slash + 1 : raw);
    }

    struct Search
    {
        size_t index;         // into the saved samples
        juce::String path;    // the saved path
        std::string name;     // the saved file's name, folded
        const char* relative; // the saved path below its old folder, or nullptr
        int bestScore = -1;
        int bestPosition = -1;
        bool tied = false;
    };
}

MovedSampleFinder::MovedSampleFinder (const juce::File& newFolderIn, const juce::StringArray& newPoolIn, bool nameAloneIn)
    : newFolder (newFolderIn), newPool (newPoolIn), nameAloneIsEnough (nameAloneIn)
{
}

juce::File MovedSampleFinder::byPath (const SavedSample& saved) const
{
    const juce::File file (saved.path);

    if (file.existsAsFile())
        return file;

    const auto& oldFolder = saved.oldFolder;
    if (oldFolder != juce::File() && newFolder != juce::File() && file.isAChildOf (oldFolder))
    {
        const auto moved = newFolder.getChildFile (file.getRelativePathFrom (oldFolder));
        if (moved.existsAsFile())
            return moved;
    }

    return {};
}

std::vector<juce::File> MovedSampleFinder::find (const std::vector<SavedSample>& saved, std::vector<bool>* byNameAlone) const
{
    std::vector<juce::File> found (saved.size());
    std::vector<Search> searches;

    if (byNameAlone != nullptr)
        byNameAlone->assign (saved.size(), false);

    for (size_t i = 0; i < saved.size(); ++i)
    {
        if (! isUsablePath (saved[i].path))
            continue;

        found[i] = byPath (saved[i]);

        if (found[i] == juce::File())
        {
            const auto* path = saved[i].path.toRawUTF8();
            const auto* name = fileNameOf (saved[i].path).getAddress();
            searches.push_back ({ i, saved[i].path, NameFolding::folded (name, name + std::strlen (name)),
                                  saved[i].oldFolder != juce::File() ? belowFolder (path, saved[i].oldFolder) : nullptr });
        }
    }

    if (searches.empty())
        return found;

    for (int position = 0; position < newPool.size(); ++position)
    {
        const auto& entry = newPool.getReference (position);
        const auto* name = fileNameOf (entry).getAddress();
        const auto* nameEnd = name + std::strlen (name);

        for (auto& search : searches)
        {
            if (! NameFolding::matchesFolded (name, nameEnd, search.name))
                continue;

            // A name alone is no evidence: some folder above the file must match too, or the
            // whole path below the library, unless the musician chose the folder to look in.
            auto score = matchingFolders (search.path.toRawUTF8(), entry.toRawUTF8());
            if (score == 0)
            {
                const auto* relative = belowFolder (entry.toRawUTF8(), newFolder);
                const bool samePlace = search.relative != nullptr && relative != nullptr
                                    && NameFolding::match (search.relative, search.relative + std::strlen (search.relative),
                                                           relative, relative + std::strlen (relative));
                if (samePlace)
                    score = 1;
                else if (! nameAloneIsEnough)
                    continue;
            }

            if (score > search.bestScore)
            {
                search.bestScore = score;
                search.bestPosition = position;
                search.tied = false;
            }
            else if (score == search.bestScore)
            {
                search.tied = true;
            }
        }
    }

    // The pool may be older than the folder: a file that has gone since is not found.
    for (const auto& search : searches)
    {
        if (search.bestPosition >= 0 && ! search.tied)
        {
            if (const juce::File file (newPool[search.bestPosition]); file.existsAsFile())
            {
                found[search.index] = file;
                if (byNameAlone != nullptr)
                    (*byNameAlone)[search.index] = search.bestScore == 0;
            }
        }
    }

    return found;
}

juce::File MovedSampleFinder::find (const SavedSample& saved) const
{
    return find (std::vector<SavedSample> { saved }).front();
}
