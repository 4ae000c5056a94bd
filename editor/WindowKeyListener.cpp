/*
 * Keeps this object registered as a key listener on the top-level component above the given
 * component, moving that registration whenever the component's parent hierarchy changes;
 * listenedTo records where it is registered so the registration can be removed later.
 */
#include "WindowKeyListener.h"

WindowKeyListener::WindowKeyListener (juce::Component& c, Handler h)
    : component (c), handler (std::move (h))
{
    component.addComponentListener (this);
    listenOnTopLevel();
}

WindowKeyListener::~WindowKeyListener()
{
    stopListening();
    component.removeComponentListener (this);
}

bool WindowKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    return handler != nullptr && handler (key);
}

void WindowKeyListener::componentParentHierarchyChanged (juce::Component&)
{
    listenOnTopLevel();
}

void WindowKeyListener::listenOnTopLevel()
{
    auto* topLevel = component.getTopLevelComponent();
    // When the window is unchanged, returning here keeps the same listener from being removed and
    // added again.
    if (topLevel == listenedTo.getComponent())
        return;

    stopListening();
    topLevel->addKeyListener (this);
    listenedTo = topLevel;
}

void WindowKeyListener::stopListening()
{
    if (auto* previous = listenedTo.getComponent())
        previous->removeKeyListener (this);
    listenedTo = nullptr;
}
