// Randomize, Lock All / Unlock All, and what a tile reports: its lock toggle and
// its click.

#include "PluginEditor.h"

#include "ControlStyle.h"
#include "NoteNames.h"
#include "kits/KitApplier.h"
#include "roles/RoleDeal.h"

namespace
{
    juce::String randomizeNotice (int dealtPads, int changedPads)
    {
        if (dealtPads == 0)
            return "Every pad is locked";
        if (changedPads == 0)
            return "No other samples to deal";
        return "Randomized " + juce::String (changedPads) + (changedPads == 1 ? " pad" : " pads");
    }
}

void PluginEditor::randomizePads()
{
    // Nothing to deal from (the folder was emptied or removed since it was loaded): no tile
    // flashes and the kit stays as it is.
    if (processorRef.samplePool.isEmpty())
    {
        showNotice ("No samples in " + processorRef.sampleFolder.getFileName());
        return;
    }

    int dealt = 0;
    for (auto& tile : pads)
    {
        if (! tile->isLocked())
        {
            tile->flashChange();
            ++dealt;
        }
    }

    const auto replaced = currentKitSnapshot();
    const auto before = processorRef.samplePaths;
    processorRef.takeMissingRoles(); // what earlier deals missed is old news
    processorRef.randomizeAllPads();
    recordKitChange (replaced);

    // A pad may draw its own file again, or a file that cannot be decoded; only the pads
    // whose sample really changed count as dealt, and only they mark the kit as edited.
    int changed = 0;
    for (size_t i = 0; i < pads.size(); ++i)
    {
        showTileSample (i);
        changed += processorRef.samplePaths[i] != before[i] ? 1 : 0;
    }
    updateMissingNotice(); // a missing pad dealt anew is no longer missing

    if (changed > 0)
        markKitEdited();
    // Files the deal drew but could not load were passed over: said once, after the count.
    const auto passedOver = processorRef.takePassedOver().report();
    // Dealing by role: the roles the library has no file of ("No rides in this folder").
    const auto missingRoles = RoleDeal::missingNotice (processorRef.takeMissingRoles());
    showNotice (randomizeNotice (dealt, changed) + (passedOver.isEmpty() ? juce::String() : "; " + passedOver)
                + (missingRoles.isEmpty() ? juce::String() : "; " + missingRoles));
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
