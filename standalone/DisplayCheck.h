#pragma once

#include <juce_core/juce_core.h>

/** Whether the window can open: an X display that answers. Asked before the framework starts,
    which would otherwise crash without one. */
namespace DisplayCheck
{
    /** Empty when a display opens, or what is wrong in a line the user can act on. */
    juce::String whyNoDisplay();
}
