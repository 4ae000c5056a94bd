#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window in a host's window on the (virtual) display, reached as a user
    reaches it: with the pointer. Needs a display and xdotool. Waits poll with a deadline
    (MessageLoop::runUntil), never for a fixed time. */
namespace HostWindow
{
    /** The title of the host window that open() makes. */
    extern const char* const title;

    /** True while a window with exactly this title is on screen. */
    bool isShowing (const char* windowTitle);

    /** A host window that holds the plug-in's editor at the screen's top-left corner, shown on
        the display. */
    std::unique_ptr<juce::Component> open (juce::AudioProcessorEditor* editor);

    /** Takes the editor out of the host window and deletes both, as a host closes a window. */
    void close (std::unique_ptr<juce::Component>& window, std::unique_ptr<juce::AudioProcessorEditor>& editor);

    /** Moves the pointer to a screen point and clicks; false when xdotool could not. */
    bool click (int x, int y);
}
