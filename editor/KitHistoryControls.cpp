// Back and Forward through the kits the pads held before each change of the pads as a whole,
// from the header's arrows and from Ctrl+Z / Ctrl+Shift+Z.

#include "PluginEditor.h"

#include "ControlStyle.h"
#include "kits/KitApplier.h"
#include "kits/KitHistory.h"

KitSnapshot PluginEditor::currentKitSnapshot() const
{
    auto kit = KitApplier::snapshot (processorRef);
    kit.kitName = currentKitName;
    kit.kitEdited = kitEdited;
    return kit;
}

void PluginEditor::recordKitChange (const KitSnapshot& replaced)
{
    KitHistory::of (processorRef).recordChange (replaced, currentKitSnapshot());
    dealing.updateHistoryButtons();
    adoptOwnPadChanges();
}

void PluginEditor::stepBack()    { stepThroughKits (true); }
void PluginEditor::stepForward() { stepThroughKits (false); }

void PluginEditor::stepThroughKits (bool back)
{
    auto& history = KitHistory::of (processorRef);
    const auto current = currentKitSnapshot();
    const auto kit = back ? history.stepBack (current) : history.stepForward (current);
    if (! kit.has_value())
        return;

    // Another folder is scanned again, and changed pads decode their files, here on the
    // message thread, as a kit pick does.
    juce::MouseCursor::showWaitCursor();
    KitApplier::restore (processorRef, *kit);
    juce::MouseCursor::hideWaitCursor();

    if (kit->folderPath != current.folderPath)
        loadLabel.setText (processorRef.sampleFolder.isDirectory() ? processorRef.sampleFolder.getFileName() : juce::String ("Load Samples"),
                           juce::dontSendNotification);

    for (size_t i = 0; i < pads.size(); ++i)
        if (kit->paths[i] != current.paths[i])
            pads[i]->flashChange();

    // The kit comes back whole: its name and edited mark, and its modes and pad roles, so that
    // Save never offers to overwrite a kit with pads from before it was picked.
    showKitName (kit->kitName, kit->kitEdited);
    showTileStates();
    updateLockAllButton();
    updateLockAllLabel();
    dealing.update();
    adoptOwnPadChanges();
    showNotice (back ? "Previous kit" : "Next kit");
}

bool PluginEditor::historyKeyPressed (const juce::KeyPress& key)
{
    const auto command = juce::ModifierKeys::commandModifier;
    const bool backKey = key == juce::KeyPress ('z', command, 0);
    const bool forwardKey = key == juce::KeyPress ('z', command | juce::ModifierKeys::shiftModifier, 0);

    // In the welcome look the arrows are hidden, and so is what they step through.
    if ((! backKey && ! forwardKey) || ! dealing.isVisible())
        return false;

    const auto& history = KitHistory::of (processorRef);
    if (backKey ? ! history.canStepBack() : ! history.canStepForward())
        return false;

    stepThroughKits (backKey);
    return true;
}
