#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window in a host's window on the (virtual) display, reached as a user
    reaches it: with the pointer. Needs a display and xdotool. */
namespace HostWindow
{
    /** A host window that holds the plug-in's editor at the screen's top-left corner. */
    std::unique_ptr<juce::Component> open (juce::AudioProcessorEditor* editor);

    /** True while a window with exactly this title is on screen. */
    bool isShowing (const char* title);

    /** Moves the pointer to a screen point and clicks, then lets the message loop run a while;
        false when xdotool could not. */
    bool click (int x, int y);
}
