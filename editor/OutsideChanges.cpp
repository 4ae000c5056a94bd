// Following changes of the pads that the window did not make: a host restoring a preset, an
// undo or an A/B compare while the window is open.

#include "PluginEditor.h"

#include "kits/KitHistory.h"

void PluginEditor::adoptOwnPadChanges()
{
    seenPadChanges = processorRef.padChangeCount();
    shownKit = currentKitSnapshot();
}

void PluginEditor::followOutsideChanges()
{
    if (processorRef.padChangeCount() == seenPadChanges)
        return;

    // The pads are no saved kit any more, and the kit the window showed is a step to go
    // back to.
    auto replaced = shownKit;
    replaced.kitName = currentKitName; // only the window names a kit
    replaced.kitEdited = kitEdited;
    showKitName ({}, false);
    KitHistory::of (processorRef).recordChange (replaced, currentKitSnapshot());
    redrawFromProcessor();
    adoptOwnPadChanges();
}

void PluginEditor::redrawFromProcessor()
{
    applyLook();
    showTileStates();
    updateLockAllButton();
    updateLockAllLabel();
    dealing.update();
    loadLabel.setText (processorRef.folderLoaded && processorRef.sampleFolder.isDirectory() ? processorRef.sampleFolder.getFileName()
                                                                                           : juce::String ("Load Samples"),
                       juce::dontSendNotification);
    repaint();
}
