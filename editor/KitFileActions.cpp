// The editor's kit-file operations: the kits folder, writing the current pads as a kit, and
// applying a kit file to the processor and the tiles.

#include "PluginEditor.h"
#include "kits/KitApplier.h"
#include "kits/KitsFolder.h"

juce::File PluginEditor::getKitsFolder() const
{
    return KitsFolder::get();
}

bool PluginEditor::writeKitFile (const juce::String& kitName)
{
    return KitFile::write (KitsFolder::kitFile (getKitsFolder(), kitName), KitApplier::capture (processorRef));
}

bool PluginEditor::applyKitFile (const juce::String& kitName)
{
    const auto kit = KitFile::read (KitsFolder::kitFile (getKitsFolder(), kitName));
    if (! kit.has_value())
        return false;

    // A kit with a folder rescans it and decodes up to twelve files, here on the message
    // thread, as a folder load does.
    juce::MouseCursor::showWaitCursor();
    const auto replaced = currentKitSnapshot();
    const auto folder = KitApplier::apply (processorRef, *kit);
    juce::MouseCursor::hideWaitCursor();
    recordKitChange (replaced);
    dealing.update();
    if (folder != juce::File())
        loadLabel.setText (folder.getFileName(), juce::dontSendNotification);

    // All twelve tiles show what the processor now holds, dealt pads included.
    showTileStates();
    return true;
}
