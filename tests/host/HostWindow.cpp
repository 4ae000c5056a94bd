#include "HostWindow.h"

#include "support/Polling.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace juce
{
    // The message loop's own step, from juce_events: dispatches what is pending and returns.
    bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}

namespace HostWindow
{
const char* const title = "Zorvik test host";

bool runMessagesUntil (const std::function<bool()>& condition)
{
    return TestPolling::waitUntil (condition, TestPolling::patience, []
    {
        while (juce::dispatchNextMessageOnSystemQueue (true))
        {
        }
        juce::Thread::sleep (5);
    });
}

bool isShowing (const char* windowTitle)
{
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
    EXPECT_TRUE (runMessagesUntil ([] { return isShowing (title); })) << "the host window appears";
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
