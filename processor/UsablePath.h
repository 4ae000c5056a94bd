#pragma once

#include <juce_core/juce_core.h>

#include <limits>

#include <sys/stat.h>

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

/** Whether a file is a regular file (a link to one counts). Opening a FIFO or a device blocks
    or never ends, whatever its name says, so nothing else is opened or counted as a sample. */
inline bool isRegularFile (const juce::File& file)
{
    struct stat info {};
    return stat (file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
}
