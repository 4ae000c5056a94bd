#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The kit drop-down. A kit loads only when the musician picks one from the opened list:
    the arrow keys, which a plain ComboBox reads as "select the neighbouring item" (and so
    would load that kit at once, dropping unsaved edits), are left to the host, and a mouse
    click does not take the keyboard focus. Return still opens the list, where the arrow keys
    move and Return confirms. Message thread only. */
class KitComboBox : public juce::ComboBox
{
public:
    KitComboBox();

    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KitComboBox)
};
