#pragma once

#include <juce_core/juce_core.h>

/** The rule for a typed kit name: it must name a file directly inside the kits folder that the
    kit list shows, and must not read as one of the texts the kit browser shows itself. */
namespace KitNames
{
    /** Longest file name the usual Linux file systems hold, in bytes. A kit's file is its name
        and ".json"; saving goes through a temporary file of a fixed, shorter name. */
    constexpr size_t maxFileNameBytes = 255;

    /** The name as it is saved: without spaces at either end, so that "Take" and "Take " are
        never two kits that look alike. */
    juce::String tidied (const juce::String& typedName);

    /** Empty when the name can be saved; otherwise a short reason to show the user.
        Spaces inside a name, dots after its first letter and non-ASCII letters are fine.
        Refused: an empty name, a separator, a name starting with a dot (a hidden file, which
        the list does not show), spaces at either end, a name too long for the file system,
        and the browser's own texts ("untitled kit" and names ending " (Edited)", in any
        letter case), which would make a saved kit look like no kit or an edited one. */
    juce::String refusal (const juce::String& kitName);
}
