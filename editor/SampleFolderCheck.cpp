#include "SampleFolderCheck.h"

#include "processor/FolderScanner.h"

bool SampleFolderCheck::holdsAudioFile (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
        if (FolderScanner::matchesAudioPattern (entry.getFile().getFileName().toRawUTF8()))
            return true;

    return false;
}
