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
    button.setImages (false, true, true,
                      picture, 1.0f, clear,
                      picture, 0.75f, clear,
                      picture, 1.0f, clear,
                      0.0f);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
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
    }
    button.setEnabled (available);
}
