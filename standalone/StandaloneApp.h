#pragma once

#include <juce_events/juce_events.h>

/** Makes the standalone app's application object: the plug-in in its window, with the notice
    that says when no audio device is open. main() hands it to the framework once the terminal
    commands and the display check have had their say. */
juce::JUCEApplicationBase* juce_CreateApplication();
