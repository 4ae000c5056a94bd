#pragma once

#include "editor/PluginEditor.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <functional>

/** What the editor and kit tests share. Linking EditorTestSupport.cpp installs a gtest
    environment that starts JUCE's GUI side on the test thread (which becomes the message
    thread) and points XDG_CONFIG_HOME and HOME at a temporary folder, so the kits folder of these
    tests is never the user's. */
namespace EditorTest
{
    /** Dispatches every message already posted (button clicks, modal callbacks, async
        updates) and returns when none is left. Deterministic: no waiting on a clock. */
    void dispatchPendingMessages();


    /** A press of the given mouse button at a point in the component's coordinates. */
    juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<int> position,
                                   juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

    /** The open alert window with this title, or nullptr. */
    juce::AlertWindow* findDialog (const juce::String& title);

    /** Clicks a dialog's button as a user would, then lets the dialog's callback run. */
    void clickDialogButton (juce::AlertWindow& dialog, const juce::String& buttonText);

    /** A left press on a tile's padlock, in the middle of the icon, as a user locks or
        unlocks a pad. */
    void clickPadlock (PadComponent& tile);

    /** The pixel at a point of a painted component. */
    juce::Colour pixelAt (juce::Component& component, int x, int y);
}

namespace EditorTest
{
    /** A processor and an editor on it. The editor's own timer is stopped, so the tests drive
        its ticks by calling timerCallback. */
    struct Window
    {
        PellowickAudioProcessor processor;
        std::unique_ptr<PluginEditor> editor;

        PluginEditor& open()
        {
            editor = std::make_unique<PluginEditor> (processor);
            editor->stopTimer();
            return *editor;
        }

        void ticks (int count)
        {
            for (int i = 0; i < count; ++i)
                editor->timerCallback();
        }
    };
}
