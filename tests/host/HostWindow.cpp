/*
 * Drives a real on-screen host window for editor tests through xdotool on the display. open() puts
 * the editor in a temporary desktop component at the screen's origin, sized to the editor, then
 * polls until a visible window with the fixed title is found. click() sends one pointer click at
 * screen coordinates, and close() detaches the editor, deletes it and then deletes the window.
 * Every call needs a display, and open() also needs the message loop so the window can appear.
 */
#include "HostWindow.h"

#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace HostWindow
{
const char* const title = "Zorvik test host";

bool isShowing (const char* windowTitle)
{
    // The title is anchored with ^ and $ so only an exact match counts; xdotool exits with zero
    // only when it finds a match, so the exit status is the answer, and its output is thrown away.
    auto command = juce::String ("xdotool search --onlyvisible --name '^") + windowTitle + "$' > /dev/null 2>&1";
    return std::system (command.toRawUTF8()) == 0;
}

std::unique_ptr<juce::Component> open (juce::AudioProcessorEditor* editor)
{
    auto window = std::make_unique<juce::Component> (title);
    window->setOpaque (true);
    window->addAndMakeVisible (editor);
    window->setBounds (0, 0, editor->getWidth(), editor->getHeight());
    window->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window->setVisible (true);
    EXPECT_TRUE (MessageLoop::runUntil ([] { return isShowing (title); })) << "the host window appears";
    return window;
}

void close (std::unique_ptr<juce::Component>& window, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    window->removeChildComponent (editor.get());
    editor.reset();
    window.reset();
}

bool click (int x, int y)
{
    auto command = "xdotool mousemove " + juce::String (x) + " " + juce::String (y) + " click 1";
    return std::system (command.toRawUTF8()) == 0;
}
}
