#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The strip under the pad grid that says when pads' files are missing: how many, and which
    folder Zorvik looked for them in, with a "Locate folder…" button that lets the musician
    point it at the library's new place.

    The strip shares its row with the window's status line: while the status line shows a
    message, the strip's text steps aside and only the button stays. The text's tooltip holds
    the folder's whole path, which the text may shorten. Message thread only.
*/
class MissingSamplesNotice : public juce::Component
{
public:
    MissingSamplesNotice();

    /** Shows the notice for a number of missing pads and the folder looked for, or hides it
        when no pad is missing. */
    void show (int missingPads, const juce::File& folderLookedFor);

    /** Steps the text aside while the status line speaks, or brings it back. */
    void setTextHidden (bool shouldBeHidden);

    /** The notice's text, with the folder's path shortened from its start (as ".../Drums")
        until the text fits a width in the given font; the whole path when it fits. */
    static juce::String describe (int missingPads, const juce::File& folder, const juce::Font& font, int width);

    void resized() override;

    juce::Label messageLabel;
    juce::TextButton locateButton { juce::String::fromUTF8 ("Locate folder\xe2\x80\xa6") };

    /** Runs when the button is clicked. */
    std::function<void()> onLocate;

    static constexpr int buttonWidth = 136;
    static constexpr int buttonHeight = 28;

private:
    void updateText();

    int missingPads = 0;
    juce::File folder;
};
