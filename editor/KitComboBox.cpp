#include "KitComboBox.h"

namespace
{
    bool isArrowKey (const juce::KeyPress& key)
    {
        for (auto code : { juce::KeyPress::upKey, juce::KeyPress::downKey, juce::KeyPress::leftKey, juce::KeyPress::rightKey })
            if (key.isKeyCode (code))
                return true;
        return false;
    }
}

KitComboBox::KitComboBox()
{
    // Keys pressed in a plug-in window belong to the host as much as to us: a pick with the
    // mouse leaves the focus where it was.
    setMouseClickGrabsKeyboardFocus (false);
}

bool KitComboBox::keyPressed (const juce::KeyPress& key)
{
    if (isArrowKey (key))
        return false;
    return juce::ComboBox::keyPressed (key);
}

// The plain ComboBox claims every arrow key held down; these go on to the host.
bool KitComboBox::keyStateChanged (bool)
{
    return false;
}
