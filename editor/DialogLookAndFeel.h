#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The look of Zorvik's dialogs (the kit name prompt and the overwrite and delete
    confirmations): the window's near-black and white with grey outlines, a text field that
    shows its focus in the pads' green, and a warning triangle drawn whole beside the text,
    where the framework's own look cuts it off at the dialog's corner and runs it under the
    title.

    The editor owns one and closes its dialogs before it goes, so the look outlives every
    dialog that uses it. Message thread only. */
class DialogLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DialogLookAndFeel();

    /** A dialog in this look, centred over `owner` (the plug-in window) when it is shown.
        The caller adds the fields and buttons and shows it with enterModalState. */
    std::unique_ptr<juce::AlertWindow> createDialog (const juce::String& title, const juce::String& message,
                                                     juce::MessageBoxIconType icon, juce::Component* owner);

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    /** Where a dialog's icon is drawn: inside the dialog with a margin on every side, and
        left of the space that the dialog keeps free for it beside the text. */
    static juce::Rectangle<float> iconArea (juce::Rectangle<int> dialogBounds);

    /** The width the framework's dialog layout keeps free left of the text for an icon. */
    static constexpr int iconSpace = 80;

private:
    void drawIcon (juce::Graphics&, juce::Rectangle<float> area, juce::MessageBoxIconType icon) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DialogLookAndFeel)
};
