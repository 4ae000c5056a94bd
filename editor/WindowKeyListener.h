#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Hears the keys pressed in the window that a component sits in: it listens on that window's
    top-level component (the host's plug-in window content, or the standalone app's window),
    so it hears them wherever the keyboard focus is inside that window, and while no component
    has it at all. It follows the component when it is moved into another window.

    The editor never takes the keyboard focus itself, so that the host keeps its keys; a key
    the handler does not use (it returns false) goes on to the host. Message thread only. */
class WindowKeyListener : private juce::KeyListener,
                          private juce::ComponentListener
{
public:
    using Handler = std::function<bool (const juce::KeyPress&)>;

    WindowKeyListener (juce::Component& component, Handler handler);
    ~WindowKeyListener() override;

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void componentParentHierarchyChanged (juce::Component&) override;
    void listenOnTopLevel();
    void stopListening();

    juce::Component& component;
    Handler handler;
    juce::Component::SafePointer<juce::Component> listenedTo;

    JUCE_DECLARE_NON_COPYABLE (WindowKeyListener)
};
