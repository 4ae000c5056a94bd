#include "HostWindow.h"

#include <cstdlib>

namespace HostWindow
{
std::unique_ptr<juce::Component> open (juce::AudioProcessorEditor* editor)
{
    auto window = std::make_unique<juce::Component>();
    window->setOpaque (true);
    window->addAndMakeVisible (editor);
    window->setBounds (0, 0, editor->getWidth(), editor->getHeight());
    window->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    window->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
    return window;
}

bool isShowing (const char* title)
{
    auto command = juce::String ("xdotool search --onlyvisible --name '^") + title + "$' > /dev/null 2>&1";
    return std::system (command.toRawUTF8()) == 0;
}

bool click (int x, int y)
{
    auto command = "xdotool mousemove " + juce::String (x) + " " + juce::String (y) + " click 1";
    const bool clicked = std::system (command.toRawUTF8()) == 0;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (400);
    return clicked;
}
}
