// Randomize, Lock All / Unlock All, and what a tile reports: its lock toggle and its click.

#include "PluginEditor.h"

#include "NoteNames.h"

namespace
{

    juce::String randomizeNotice (int dealtPads)
    {
        if (dealtPads == 0)
            return "Every pad is locked";
        return "Randomized " + juce::String (dealtPads) + (dealtPads == 1 ? " pad" : " pads");
    }
}

void PluginEditor::randomizePads()
{
    int flashed = 0;
    for (auto& tile : pads)
    {
        if (! tile->isLocked())
        {
            tile->flashChange();
            ++flashed;
        }
    }

    processorRef.randomizeAllPads();

    for (size_t i = 0; i < pads.size(); ++i)
        pads[i]->setSampleName (processorRef.sampleNames[i]);

    markKitEdited();
    showNotice (randomizeNotice (flashed));
}

void PluginEditor::lockAllPads()
{
    // A mixed state always becomes all-locked; only an all-locked kit is unlocked.
    const bool lock = someUnlocked();

    for (size_t i = 0; i < pads.size(); ++i)
    {
        pads[i]->setLocked (lock);
        processorRef.padLocked[i] = lock;
    }

    updateLockAllButton();
    updateLockAllLabel();
    markKitEdited();
    showNotice (lock ? "All pads locked" : "All pads unlocked");
}

void PluginEditor::padLockChanged (int padIndex, bool locked)
{
    processorRef.padLocked[(size_t) padIndex] = locked;

    updateLockAllButton();
    updateLockAllLabel();
    markKitEdited();
    showNotice ("Pad " + noteNameOfPad (padIndex) + (locked ? " locked" : " unlocked"));
}

// The hit flash follows from the editor timer, as for MIDI hits; a click marks nothing.
void PluginEditor::triggerPadFromTile (int padIndex)
{
    processorRef.triggerPad (padIndex, 1.0f);
}
