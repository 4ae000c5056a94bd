/*
 * Keeps the strip's text in step with the stored count and folder. show stores both and rebuilds
 * the text. resized rebuilds it again, because the label's width decides how much of the path
 * fits. describe writes the count and the full path when they fit. Otherwise it drops leading
 * folders one at a time behind the ellipsis marker. The button only forwards clicks to onLocate,
 * and setTextHidden only shows or hides the label.
 */
#include "MissingSamplesNotice.h"

#include "ControlStyle.h"

namespace
{
    const juce::String ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

    juce::String countText (int missingPads)
    {
        return juce::String (missingPads) + (missingPads == 1 ? " pad missing" : " pads missing");
    }
}

MissingSamplesNotice::MissingSamplesNotice()
{
    // The strip itself takes no clicks: only its button and its text (for the full path's
    // tooltip) do.
    setInterceptsMouseClicks (false, true);

    ControlStyle::label (messageLabel, juce::Justification::centredLeft);
    messageLabel.setMinimumHorizontalScale (1.0f);
    addAndMakeVisible (messageLabel);

    // In the kit drop-down's colours: the window's other text control.
    locateButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff161616));
    locateButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    locateButton.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff444444));
    locateButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    locateButton.setWantsKeyboardFocus (false); // a click leaves the host's keys with the host
    locateButton.setTooltip ("Choose where the sample folder is now: every missing pad is looked for there");
    locateButton.onClick = [this] { if (onLocate) onLocate(); };
    addAndMakeVisible (locateButton);

    setVisible (false);
}

void MissingSamplesNotice::show (int count, const juce::File& folderLookedFor)
{
    missingPads = count;
    folder = folderLookedFor;
    updateText();
    // A count of zero or less hides the whole strip, button included.
    setVisible (count > 0);
}

void MissingSamplesNotice::setTextHidden (bool shouldBeHidden)
{
    messageLabel.setVisible (! shouldBeHidden);
}

juce::String MissingSamplesNotice::describe (int count, const juce::File& lookedIn, const juce::Font& font, int width)
{
    const auto start = countText (count);
    const auto path = lookedIn.getFullPathName();

    // With no folder known, the text is the count alone, as "1 pad missing".
    if (path.isEmpty())
        return start;

    const auto lead = start + " from ";
    if (font.getStringWidth (lead + path) <= width)
        return lead + path;

    // The folder's own name and its parents matter most: drop leading folders first.
    auto parts = juce::StringArray::fromTokens (path, "/", {});
    parts.removeEmptyStrings();
    // For "/home/me/Samples/Drums" the parts are home, me, Samples, Drums; drop 1 tries the marker
    // then "/me/Samples/Drums", drop 3 tries the marker then "/Drums". The first that fits is
    // returned.
    for (int drop = 1; drop < parts.size(); ++drop)
    {
        juce::StringArray kept (parts);
        kept.removeRange (0, drop);
        const auto text = lead + ellipsis + "/" + kept.joinIntoString ("/");
        if (font.getStringWidth (text) <= width)
            return text;
    }
    // When even the last folder does not fit, it is returned anyway, so the text may overflow the
    // width.
    return lead + ellipsis + "/" + parts[parts.size() - 1];
}

void MissingSamplesNotice::updateText()
{
    // Measured 8 pixels short of the label, never below zero; before the first layout the width is
    // zero and the shortest form is used until resized runs.
    const auto text = describe (missingPads, folder, messageLabel.getFont(), juce::jmax (0, messageLabel.getWidth() - 8));
    messageLabel.setText (text, juce::dontSendNotification);
    messageLabel.setTooltip (folder.getFullPathName());
}

void MissingSamplesNotice::resized()
{
    auto area = getLocalBounds();
    // The button keeps a fixed 136 by 28 size, centred in its slot at the right edge; 16 pixels
    // separate it from the text.
    locateButton.setBounds (area.removeFromRight (buttonWidth).withSizeKeepingCentre (buttonWidth, buttonHeight));
    area.removeFromRight (16);
    messageLabel.setBounds (area);
    updateText();
}
