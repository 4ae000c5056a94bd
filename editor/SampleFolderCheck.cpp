#include "SampleFolderCheck.h"

#include "processor/FolderScanner.h"
#include "processor/UsablePath.h"

bool SampleFolderCheck::holdsAudioFile (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

    // Only what the scan would list counts: a FIFO or device with an audio name does not.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles,
                                                            juce::File::FollowSymlinks::noCycles))
        if (FolderScanner::matchesAudioPattern (entry.getFile().getFileName().toRawUTF8())
            && isRegularFile (entry.getFile()))
            return true;

    return false;
}
