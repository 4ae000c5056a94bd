#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The window's two control styles. */
namespace ControlStyle
{
    /** The green of a locked pad's name, and the dialogs' highlight. */
    inline const juce::Colour lockedGreen { 0xff6bfe4b };

    /** White text in the default typeface on no background. */
    void label (juce::Label& label, juce::Justification justification, float height = 16.0f);

    /** One picture for every state, dimmed to 0.75 under the pointer, scaled into the button with
        its proportions kept; the whole rectangle is clickable and shows a pointing hand. A click
        never takes the keyboard focus from the host. */
    void imageButton (juce::ImageButton& button, const juce::Image& picture);

    /** As imageButton, for a button that can have nothing to do: then it is dimmed, ignores
        clicks and shows the usual arrow. */
    void imageButton (juce::ImageButton& button, const juce::Image& picture, bool available);
}
