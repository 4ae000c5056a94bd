/*
 * Gives labels and image buttons the window's shared look. The three-argument imageButton uses the
 * two-argument one when the button is available, and otherwise draws the same picture dimmed with
 * the plain cursor.
 */
#include "ControlStyle.h"

void ControlStyle::label (juce::Label& label, juce::Justification justification, float height)
{
    label.setFont (juce::Font (height));
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (justification);
}

void ControlStyle::imageButton (juce::ImageButton& button, const juce::Image& picture)
{
    const auto clear = juce::Colours::transparentBlack;
    // With a hit-test alpha threshold of 0.0, every pixel counts as part of the button, including
    // transparent ones.
    button.setImages (false, true, true,
                      picture, 1.0f, clear,
                      picture, 0.75f, clear,
                      picture, 1.0f, clear,
                      0.0f);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // A click leaves the keyboard with the host: a focused button would take Return (and
    // repeat its action) and could keep Space from the host's transport.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

void ControlStyle::imageButton (juce::ImageButton& button, const juce::Image& picture, bool available)
{
    if (available)
    {
        imageButton (button, picture);
    }
    else
    {
        const auto clear = juce::Colours::transparentBlack;
        constexpr float dimmed = 0.3f;
        button.setImages (false, true, true,
                          picture, dimmed, clear,
                          picture, dimmed, clear,
                          picture, dimmed, clear,
                          0.0f);
        button.setMouseCursor (juce::MouseCursor::NormalCursor);
        button.setWantsKeyboardFocus (false);
        button.setMouseClickGrabsKeyboardFocus (false);
    }
    // Enabling is set after both branches so it applies either way. A disabled button ignores
    // clicks.
    button.setEnabled (available);
}
