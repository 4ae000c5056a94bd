// The kit browser in the window's header: the kit list, loading a picked kit, saving under a
// typed name, deleting, and the " (Edited)" marker.

#include "editor/PluginEditor.h"
#include "KitNames.h"
#include "KitsFolder.h"

namespace
{
    const juce::String untitledKit { "untitled kit" };
    const juce::String editedMarker { " (Edited)" };
}

juce::String PluginEditor::shownKitText() const
{
    return kitEdited ? currentKitName + editedMarker : currentKitName;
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

    currentKitName = kitName;
    kitEdited = false;
    kitComboBox.setText (currentKitName, juce::dontSendNotification);
    updateLockAllButton();
    updateLockAllLabel();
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
    if (kitEdited)
        return;

    kitEdited = true;
    kitComboBox.setText (shownKitText(), juce::dontSendNotification);
}

void PluginEditor::promptForKitName()
{
    auto* prompt = new juce::AlertWindow ("Save Kit", "Enter kit name:", juce::MessageBoxIconType::NoIcon, nullptr);
    prompt->addTextEditor ("kitName", currentKitName.replace (editedMarker, {}), "Kit Name:", false);
    prompt->addButton ("Save", 1, juce::KeyPress (juce::KeyPress::returnKey));
    prompt->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    juce::Component::SafePointer<PluginEditor> editor (this);
    juce::Component::SafePointer<juce::AlertWindow> window (prompt);
    openDialog = prompt;

    // The callback runs before the window is deleted, so the typed text is still there.
    prompt->enterModalState (true,
                             juce::ModalCallbackFunction::create ([editor, window] (int result)
                             {
                                 if (editor == nullptr || window == nullptr || result != 1)
                                     return;
                                 editor->kitNameEntered (window->getTextEditorContents ("kitName"));
                             }),
                             true);
}

void PluginEditor::kitNameEntered (const juce::String& kitName)
{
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
    const auto kitName = currentKitName.replace (editedMarker, {});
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
    kitFile.deleteFile();
    currentKitName = untitledKit;
    kitEdited = false;
    kitComboBox.setText (untitledKit, juce::dontSendNotification);
    refreshKitList();
}

void PluginEditor::askToConfirm (const juce::String& title, const juce::String& message,
                                 const juce::String& confirmButtonText, std::function<void (PluginEditor&)> onConfirm)
{
    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle (title)
                             .withMessage (message)
                             .withButton (confirmButtonText)
                             .withButton ("Cancel");

    // With two buttons the first answers 1 (and Return), the second 0 (and Escape).
    juce::Component::SafePointer<PluginEditor> editor (this);
    juce::AlertWindow::showAsync (options, [editor, onConfirm = std::move (onConfirm)] (int result)
    {
        if (editor != nullptr && result == 1)
            onConfirm (*editor);
    });
    trackOpenDialog (title);
}

// On the message thread showAsync opens its window before it returns, as the top modal
// component; keeping a safe pointer to it lets the editor close it when the editor goes.
void PluginEditor::trackOpenDialog (const juce::String& title)
{
    if (auto* window = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent()))
        if (window->getName() == title)
            openDialog = window;
}
