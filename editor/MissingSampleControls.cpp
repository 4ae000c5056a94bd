// The notice of pads whose files are missing, and "Locate folder…", which finds them again.

#include "PluginEditor.h"

#include "SampleFolderCheck.h"

namespace
{
    // A moved library's old place is usually half there: the home folder, the drive's mount
    // point. The dialog opens at the deepest folder of it that still exists.
    juce::File nearestExistingFolder (juce::File folder)
    {
        while (folder != juce::File() && ! folder.isDirectory())
        {
            const auto parent = folder.getParentDirectory();
            if (parent == folder)
                return {};
            folder = parent;
        }
        return folder;
    }

    juce::String relocationStatus (int found, int wanted, int byNameAlone)
    {
        if (byNameAlone > 0)
            return relocationStatus (found, wanted, 0) + ", " + juce::String (byNameAlone) + " by file name alone";
        if (found == 0)
            return wanted == 1 ? "The missing pad is not there" : "None of the missing pads is there";
        if (found == wanted)
            return wanted == 1 ? "Found the missing pad" : "Found all " + juce::String (wanted) + " missing pads";
        return "Found " + juce::String (found) + " of " + juce::String (wanted) + " missing pads";
    }
}

void PluginEditor::addMissingNotice()
{
    missingNotice.onLocate = [this] { launchLocateChooser(); };
    addChildComponent (missingNotice);
}

void PluginEditor::updateMissingNotice()
{
    if (! processorRef.folderLoaded)
    {
        missingNotice.setVisible (false);
        return;
    }

    const auto& missing = processorRef.missingSamples;
    auto folder = missing.folderLookedFor();

    // Pads restored without a sample folder were looked for where their files were.
    for (int i = 0; folder == juce::File() && i < PellowickAudioProcessor::numPads; ++i)
        if (missing.isMissing (i) && juce::File::isAbsolutePath (processorRef.samplePaths[(size_t) i]))
            folder = juce::File (processorRef.samplePaths[(size_t) i]).getParentDirectory();

    missingNotice.show (missing.count(), folder);
}

void PluginEditor::launchLocateChooser()
{
    launchFolderDialog ("Locate Sample Folder", nearestExistingFolder (processorRef.missingSamples.folderLookedFor()),
                        &PluginEditor::relocateLibrary);
}

void PluginEditor::relocateLibrary (const juce::File& folder)
{
    const int wanted = processorRef.missingSamples.count();

    // The scan and the decoding run here, on the message thread, as a folder load's do.
    juce::MouseCursor::showWaitCursor();
    const bool holdsSamples = SampleFolderCheck::holdsAudioFile (folder);
    int byNameAlone = 0;
    const int found = holdsSamples ? processorRef.relocateSamples (folder, &byNameAlone) : 0;
    juce::MouseCursor::hideWaitCursor();

    if (! holdsSamples)
    {
        showStatus ("No samples in " + folder.getFileName());
        return;
    }

    loadLabel.setText (folder.getFileName(), juce::dontSendNotification);
    showTileStates();

    // The pads now name other files than the kit file does: saving it keeps the new places.
    if (found > 0)
        markKitEdited();
    adoptOwnPadChanges();

    showStatus (relocationStatus (found, wanted, byNameAlone));
}
