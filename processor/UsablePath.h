#pragma once

#include <juce_core/juce_core.h>

#include <limits>

/** Whether path text from outside (a host state, a kit) names a file or folder to open.

    Only an absolute path is used: the framework would resolve anything else against the
    host's working directory, and it takes a leading "~" as absolute. Its path parsing never
    ends on some text that is not valid UTF-8 (a broken sequence before a "//"), so such text
    is no path either. */
inline bool isUsablePath (const juce::String& path)
{
    return path.isNotEmpty() && ! path.startsWithChar ('~') && juce::File::isAbsolutePath (path)
        && juce::CharPointer_UTF8::isValidString (path.toRawUTF8(), std::numeric_limits<int>::max());
}
