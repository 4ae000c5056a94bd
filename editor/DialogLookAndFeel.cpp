/*
 * Styles the plug-in's dialogs: the constructor puts the colours on the look, createDialog
 * attaches the look to a fresh AlertWindow, and drawAlertBox then paints the frame, the icon and
 * the text. The icon is placed by iconArea and drawn by drawIcon as a stroked outline with a
 * letter inside. The text's left edge moves right by iconSpace only when there is an icon. Text
 * fields get a flat fill and an outline whose colour and width follow the keyboard focus.
 */
#include "DialogLookAndFeel.h"
#include "ControlStyle.h"

namespace
{
    const juce::Colour dialogBackground { 0xff0c160b };
    const juce::Colour fieldBackground { 0xff050d04 };
    const juce::Colour outline { 0xff444444 };
    const juce::Colour buttonFill { 0xff161616 };

    // The framework lays the text out from the top of its text area; this much more keeps the
    // title off the dialog's top edge.
    constexpr int textTopGap = 8;
}

DialogLookAndFeel::DialogLookAndFeel()
{
    // Colours set on the look reach every dialog, button and field that uses it, through
    // findColour, unless a component sets its own.
    setColour (juce::AlertWindow::backgroundColourId, dialogBackground);
    setColour (juce::AlertWindow::textColourId, juce::Colours::white);
    setColour (juce::AlertWindow::outlineColourId, outline);

    setColour (juce::TextButton::buttonColourId, buttonFill);
    setColour (juce::TextButton::buttonOnColourId, buttonFill);
    setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
    setColour (juce::ComboBox::outlineColourId, outline);

    setColour (juce::TextEditor::backgroundColourId, fieldBackground);
    setColour (juce::TextEditor::textColourId, juce::Colours::white);
    setColour (juce::TextEditor::highlightColourId, ControlStyle::lockedGreen.withAlpha (0.35f));
    setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    setColour (juce::TextEditor::outlineColourId, outline);
    setColour (juce::TextEditor::focusedOutlineColourId, ControlStyle::lockedGreen);
    setColour (juce::CaretComponent::caretColourId, juce::Colours::white);
}

std::unique_ptr<juce::AlertWindow> DialogLookAndFeel::createDialog (const juce::String& title, const juce::String& message,
                                                                    juce::MessageBoxIconType icon, juce::Component* owner)
{
    // The dialog is handed to the caller; the look only draws it and never owns it.
    auto dialog = std::make_unique<juce::AlertWindow> (title, message, icon, owner);
    // Before any field or button is added: they take their fonts and colours from it.
    dialog->setLookAndFeel (this);
    return dialog;
}

juce::Rectangle<float> DialogLookAndFeel::iconArea (juce::Rectangle<int> dialogBounds)
{
    // Margin plus width is 66, left of the 80 kept free for the icon. The intersection shrinks the
    // icon in a small dialog: a 60 pixel wide dialog gives 16 x 40, and one 44 wide or less gives
    // an empty area, which drawIcon skips.
    constexpr float margin = 22.0f, width = 44.0f, height = 40.0f;
    return juce::Rectangle<float> (margin, margin, width, height)
        .getIntersection (dialogBounds.toFloat().reduced (margin));
}

void DialogLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                      const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    const auto bounds = alert.getLocalBounds();
    g.fillAll (alert.findColour (juce::AlertWindow::backgroundColourId));
    g.setColour (alert.findColour (juce::AlertWindow::outlineColourId));
    g.drawRect (bounds, 1);

    // The gap is taken before the icon's strip, so it holds with or without an icon.
    auto text = textArea.withTrimmedTop (textTopGap);
    // Only dialogs with an icon give up the left strip; a dialog without one uses the whole text
    // area.
    if (alert.getAlertType() != juce::MessageBoxIconType::NoIcon)
    {
        drawIcon (g, iconArea (bounds), alert.getAlertType());
        text = text.withTrimmedLeft (iconSpace);
    }

    g.setColour (alert.findColour (juce::AlertWindow::textColourId));
    textLayout.draw (g, text.toFloat());
}

void DialogLookAndFeel::drawIcon (juce::Graphics& g, juce::Rectangle<float> area, juce::MessageBoxIconType icon) const
{
    // An empty area comes from iconArea in a dialog too small to hold the icon.
    if (area.isEmpty())
        return;

    constexpr float lineWidth = 2.5f;
    // The outline is inset by the stroke width so the stroke stays inside the area: 44 x 40
    // becomes 41.5 x 37.5.
    const auto shape = area.reduced (lineWidth);
    juce::Path outlinePath;
    juce::String mark;

    if (icon == juce::MessageBoxIconType::WarningIcon)
    {
        outlinePath.addTriangle (shape.getCentreX(), shape.getY(), shape.getRight(), shape.getBottom(),
                                 shape.getX(), shape.getBottom());
        // The rounded triangle replaces the sharp one, since a path is built up and cannot be
        // rounded in place.
        outlinePath = outlinePath.createPathWithRoundedCorners (4.0f);
        mark = "!";
    }
    else
    {
        // The circle takes the shape's height as its diameter, so a wide area still draws a round
        // icon, centred.
        outlinePath.addEllipse (shape.withSizeKeepingCentre (shape.getHeight(), shape.getHeight()));
        // Any icon besides the warning and the info icon gets "?"; NoIcon never reaches this
        // point, because drawAlertBox skips it.
        mark = icon == juce::MessageBoxIconType::InfoIcon ? "i" : "?";
    }

    g.setColour (juce::Colours::white);
    g.strokePath (outlinePath, juce::PathStrokeType (lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The mark sits low in a triangle, where the triangle is widest.
    const auto markArea = icon == juce::MessageBoxIconType::WarningIcon
                              ? shape.withTrimmedTop (shape.getHeight() * 0.3f).withTrimmedBottom (lineWidth)
                              : shape;
    // The font scales with the mark's area. For a 37.5 high shape, the warning's area is 37.5 -
    // 11.25 - 2.5 = 23.75 high, which gives a 17.8 point "!"; the circle's "i" or "?" gets 28.1.
    g.setFont (juce::Font (markArea.getHeight() * 0.75f, juce::Font::bold));
    g.drawText (mark, markArea, juce::Justification::centred, false);
}

// Dialog button height in pixels, the same for every button.
int DialogLookAndFeel::getAlertWindowButtonHeight()     { return 28; }
juce::Font DialogLookAndFeel::getAlertWindowTitleFont()   { return { 18.0f, juce::Font::bold }; }
juce::Font DialogLookAndFeel::getAlertWindowMessageFont() { return { 16.0f }; }
juce::Font DialogLookAndFeel::getAlertWindowFont()        { return { 14.0f }; }

void DialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // A plain rectangle over the field's whole bounds, with no rounded corners.
    g.fillRect (0, 0, width, height);
}

// The field shows where typing goes: green while it has the keyboard focus, grey otherwise.
void DialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // The true argument counts focus held by the field's child components too. A read-only field
    // never shows as focused, since nothing can be typed there.
    const bool focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    // A focused field also gets a thicker outline, so focus shows even if the two outline colours
    // are close.
    g.drawRect (0, 0, width, height, focused ? 2 : 1);
}
