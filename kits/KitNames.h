#pragma once

#include <juce_core/juce_core.h>

/** The rule for a typed kit name: it must name a file directly inside the kits folder. */
namespace KitNames
{
    /** Longest file name the usual Linux file systems hold, in bytes. */
    constexpr size_t maxFileNameBytes = 255;

    /** Empty when the name can be saved; otherwise a short reason to show the user.
        Spaces, dots inside a name and non-ASCII letters are fine. */
    juce::String refusal (const juce::String& kitName);
}
