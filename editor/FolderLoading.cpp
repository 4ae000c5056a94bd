// Choosing the sample folder: the folder dialog, drag and drop, and the switch to the loaded look.

#include "FolderChooserStart.h"
#include "PluginEditor.h"

#include "SampleFolderCheck.h"
#include "kits/KitApplier.h"

void PluginEditor::launchFolderChooser()
{
    launchFolderDialog ("Choose Sample Folder", FolderChooserStart::forLastFolder (processorRef.sampleFolder),
                        &PluginEditor::loadFolder);
}

void PluginEditor::launchFolderDialog (const juce::String& title, const juce::File& start,
                                       void (PluginEditor::*onChosen) (const juce::File&))
{
    // Owned by the editor, so closing the window closes the dialog without a result; a
    // replaced chooser closes the same way.
    folderChooser = std::make_unique<juce::FileChooser> (title, start, juce::String(), true);

    juce::Component::SafePointer<PluginEditor> editor (this);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [editor, onChosen] (const juce::FileChooser& chooser)
                                {
                                    const auto result = chooser.getResult();
                                    if (editor == nullptr || result.getFullPathName().isEmpty())
                                        return;
                                    ((*editor).*onChosen) (result);
                                });
}

// A dropped file is taken too, so that its drop can say why it loads nothing; a pad's own
// sample on its way out of the window is not.
bool PluginEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return ! files.isEmpty() && juce::File (files[0]).exists() && ! isPadSampleBeingDraggedOut (files[0]);
}

void PluginEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty() || isPadSampleBeingDraggedOut (files[0]))
        return;

    const juce::File dropped (files[0]);
    if (dropped.isDirectory())
        loadFolder (dropped);
    else if (dropped.exists())
        showStatus ("Drop a folder of samples, not a file");
}

void PluginEditor::loadFolder (const juce::File& folder)
{
    // The scan and the decoding run here, on the message thread.
    juce::MouseCursor::showWaitCursor();
    const bool holdsSamples = SampleFolderCheck::holdsAudioFile (folder);
    const auto replaced = currentKitSnapshot();
    if (holdsSamples)
        processorRef.loadSampleFolder (folder);
    juce::MouseCursor::hideWaitCursor();

    // Nothing to deal from: the pads, the folder and the look stay as they were.
    if (! holdsSamples)
    {
        showStatus ("No samples in " + folder.getFileName());
        return;
    }

    for (auto* c : std::initializer_list<juce::Component*> { &dropZoneButton, &welcomeLabel, &subfoldersLabel,
                                                             &formatsLabel, &centreMessageLabel })
        c->setVisible (false);

    for (auto& tile : pads)
        tile->setVisible (true);

    // Locked pads keep their samples; the others show what was just dealt.
    showTileStates();

    loadLabel.setText (folder.getFileName(), juce::dontSendNotification);

    for (auto* c : std::initializer_list<juce::Component*> { &randomizeButton, &randomizeLabel, &lockAllButton,
                                                             &lockAllLabel, &loadButton, &loadLabel, &titleLabel,
                                                             &headerInfoLabel, &dealing })
        c->setVisible (true);

    recordKitChange (replaced);
    // The pads no longer hold the kit whose name is shown: picking that kit again loads it,
    // and Save asks before writing over it.
    markKitEdited();

    // The samples found, the files the first deal passed over (they left the pool) included.
    const auto passedOver = processorRef.takePassedOver();
    showSampleCount (processorRef.samplePool.size() + passedOver.count());
    if (passedOver.count() > 0)
        showNotice (passedOver.report());

    for (auto* c : std::initializer_list<juce::Component*> { &saveKitButton, &deleteKitButton, &kitComboBox })
        c->setVisible (true);

    // The logo is painted by the editor itself, not by a child that the new look shows, so
    // the switch of looks repaints the window whole.
    repaint();
}

void PluginEditor::showSampleCount (int count)
{
    showStatus (juce::String (count) + " samples loaded");
}

void PluginEditor::showStatus (const juce::String& message)
{
    statusTicks = 0;
    statusLabel.setText (message, juce::dontSendNotification);
    statusLabel.setVisible (true);
    missingNotice.setTextHidden (true); // the two share the row under the grid
}
