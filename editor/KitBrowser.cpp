// The kit browser in the window's header: the kit list, loading a picked kit, saving under a
// typed name, deleting, and the " (Edited)" marker.

#include "PluginEditor.h"
#include "kits/KitNames.h"
#include "kits/KitsFolder.h"

namespace
{
    const juce::String untitledKit { "untitled kit" };
    const juce::String editedMarker { " (Edited)" };
}

juce::String PluginEditor::shownKitText() const
{
    return kitEdited ? currentKitName + editedMarker : currentKitName;
}

void PluginEditor::showKitName (const juce::String& kitName, bool edited)
{
    currentKitName = kitName.isEmpty() ? untitledKit : kitName;
    kitEdited = edited;
    kitComboBox.setText (shownKitText(), juce::dontSendNotification);
}

void PluginEditor::refreshKitList()
{
    // No change notification: a refresh must never reload a kit (a save would otherwise
    // reload the kit just written and re-deal pads).
    kitComboBox.clear (juce::dontSendNotification);

    const auto names = KitsFolder::listKitNames (getKitsFolder());
    for (int k = 0; k < names.size(); ++k)
        kitComboBox.addItem (names[k], k + 1);

    kitComboBox.setTextWhenNothingSelected (untitledKit);
    kitComboBox.setText (untitledKit, juce::dontSendNotification);
}

void PluginEditor::kitSelectionChanged()
{
    const int id = kitComboBox.getSelectedId();
    if (id > 0)
        loadKitFromFile (kitComboBox.getItemText (id - 1));
}

void PluginEditor::loadKitFromFile (const juce::String& kitName)
{
    if (! applyKitFile (kitName))
    {
        // The pick has already put its name up; the pads did not change, so neither does it.
        kitComboBox.setText (shownKitText(), juce::dontSendNotification);
        showNotice ("Could not load kit");
        return;
    }

    showKitName (kitName, false);
    updateLockAllButton();
    updateLockAllLabel();
    adoptOwnPadChanges();
}

bool PluginEditor::saveKitToFile()
{
    if (! writeKitFile (currentKitName))
        return false;

    refreshKitList();
    showNotice ("Kit saved");
    return true;
}

void PluginEditor::saveKitAs (const juce::String& kitName)
{
    if (const auto reason = KitNames::refusal (kitName); reason.isNotEmpty())
    {
        showNotice (reason);
        return;
    }

    const auto previousName = currentKitName;
    currentKitName = kitName;

    if (! saveKitToFile())
    {
        currentKitName = previousName;
        showNotice ("Could not save kit");
        return;
    }

    kitEdited = false;
    kitComboBox.setText (currentKitName, juce::dontSendNotification);
}

void PluginEditor::markKitEdited()
{
    adoptOwnPadChanges(); // every change of the kit made here ends here
    if (kitEdited)
        return;

    kitEdited = true;
    kitComboBox.setText (shownKitText(), juce::dontSendNotification);
}

void PluginEditor::promptForKitName()
{
    auto prompt = dialogLook.createDialog ("Save Kit", "Enter kit name:", juce::MessageBoxIconType::NoIcon, this);
    prompt->addTextEditor ("kitName", currentKitName, "Kit Name:", false);
    prompt->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The dialog's buttons come first in its focus order; the name box goes before them, so
    // whenever the dialog gets the keyboard focus, typing goes into the box.
    auto* nameBox = prompt->getTextEditor ("kitName");
    nameBox->setExplicitFocusOrder (1);

    juce::Component::SafePointer<PluginEditor> editor (this);
    juce::Component::SafePointer<juce::AlertWindow> window (prompt.get());
    openDialog = prompt.get();

    // The callback runs before the window is deleted, so the typed text is still there.
    prompt.release()->enterModalState (true,
                                       juce::ModalCallbackFunction::create ([editor, window] (int result)
                                       {
                                           if (editor == nullptr || window == nullptr || result != 1)
                                               return;
                                           editor->kitNameEntered (window->getTextEditorContents ("kitName"));
                                       }),
                                       true);

    // Typing a name and pressing Return saves: the box has the focus with its text selected.
    // Where the window manager activates the dialog only later, the focus order above
    // brings the focus here then.
    nameBox->grabKeyboardFocus();
    nameBox->selectAll();
}

void PluginEditor::kitNameEntered (const juce::String& typedName)
{
    const auto kitName = KitNames::tidied (typedName);
    if (const auto reason = KitNames::refusal (kitName); reason.isNotEmpty())
    {
        showNotice (reason);
        return;
    }

    if (KitsFolder::kitFile (getKitsFolder(), kitName).existsAsFile())
        confirmOverwrite (kitName);
    else
        saveKitAs (kitName);
}

void PluginEditor::confirmOverwrite (const juce::String& kitName)
{
    askToConfirm ("Overwrite Kit", "A kit named \"" + kitName + "\" already exists. Do you want to overwrite it?",
                  "Overwrite", [kitName] (PluginEditor& editor) { editor.saveKitAs (kitName); });
}

void PluginEditor::confirmDelete()
{
    // The kit's own name: the edited mark is kept apart from it, so a kit whose name holds
    // that text is still the kit deleted.
    const auto kitName = currentKitName;
    const auto kitFile = KitsFolder::kitFile (getKitsFolder(), kitName);
    if (kitName == untitledKit || ! kitFile.existsAsFile())
    {
        showNotice ("No saved kit to delete");
        return;
    }

    askToConfirm ("Delete Kit", "Are you sure you want to delete \"" + kitName + "\"? This cannot be undone.",
                  "Delete", [kitFile] (PluginEditor& editor) { editor.deleteKit (kitFile); });
}

void PluginEditor::deleteKit (const juce::File& kitFile)
{
    // A kit that is still there (a read-only folder, a file the system keeps) stays listed
    // and shown, as it is.
    if (! kitFile.deleteFile() || kitFile.exists())
    {
        showNotice ("Could not delete kit");
        return;
    }

    currentKitName = untitledKit;
    kitEdited = false;
    kitComboBox.setText (untitledKit, juce::dontSendNotification);
    refreshKitList();
}

void PluginEditor::askToConfirm (const juce::String& title, const juce::String& message,
                                 const juce::String& confirmButtonText, std::function<void (PluginEditor&)> onConfirm)
{
    auto dialog = dialogLook.createDialog (title, message, juce::MessageBoxIconType::WarningIcon, this);

    // As the framework's own two-button message box: the confirm button answers 1 (also
    // Return and its first letter), "Cancel" 0 (also Escape and "c").
    const auto firstLetter = [] (const juce::String& text) { return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (text[0]), 0, 0); };
    dialog->addButton (confirmButtonText, 1, juce::KeyPress (juce::KeyPress::returnKey), firstLetter (confirmButtonText));
    dialog->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey), firstLetter ("Cancel"));

    juce::Component::SafePointer<PluginEditor> editor (this);
    openDialog = dialog.get();
    dialog.release()->enterModalState (true,
                                       juce::ModalCallbackFunction::create ([editor, onConfirm = std::move (onConfirm)] (int result)
                                       {
                                           if (editor != nullptr && result == 1)
                                               onConfirm (*editor);
                                       }),
                                       true);
}
