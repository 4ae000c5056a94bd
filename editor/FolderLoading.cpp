// Choosing the sample folder: the folder dialog, drag and drop, and the switch to the loaded look.

#include "FolderChooserStart.h"
#include "PluginEditor.h"

void PluginEditor::launchFolderChooser()
{
    // Owned by the editor, so closing the window closes the dialog without a result; a
    // replaced chooser closes the same way.
    folderChooser = std::make_unique<juce::FileChooser> ("Choose Sample Folder",
                                                         FolderChooserStart::forLastFolder (processorRef.sampleFolder),
                                                         juce::String(), true);

    juce::Component::SafePointer<PluginEditor> editor (this);
    folderChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectDirectories,
                                [editor] (const juce::FileChooser& chooser)
                                {
                                    const auto result = chooser.getResult();
                                    if (editor == nullptr || result.getFullPathName().isEmpty())
                                        return;
                                    editor->loadFolder (result);
                                });
}

bool PluginEditor::isInterestedInFileDrag (const juce::StringArray& files)
{
    return ! files.isEmpty() && juce::File (files[0]).isDirectory();
}

void PluginEditor::filesDropped (const juce::StringArray& files, int, int)
{
    if (files.isEmpty())
        return;

    const juce::File folder (files[0]);
    if (folder.isDirectory())
        loadFolder (folder);
}

void PluginEditor::loadFolder (const juce::File& folder)
{
    // The scan and the decoding run here, on the message thread.
    juce::MouseCursor::showWaitCursor();
    processorRef.loadSampleFolder (folder);
    juce::MouseCursor::hideWaitCursor();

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
                                                             &headerInfoLabel })
        c->setVisible (true);

    showSampleCount (processorRef.samplePool.size());

    for (auto* c : std::initializer_list<juce::Component*> { &saveKitButton, &deleteKitButton, &kitComboBox })
        c->setVisible (true);
}

void PluginEditor::showSampleCount (int count)
{
    statusTicks = 0;
    statusLabel.setText (juce::String (count) + " samples loaded", juce::dontSendNotification);
    statusLabel.setVisible (true);
}
