#include "KitsFolder.h"

#include "processor/UsablePath.h"

#include <algorithm>

namespace
{
    // JUCE 7.0.5 on Linux takes the user application data directory from
    // ~/.config/user-dirs.dirs only; the XDG rule is that an absolute XDG_CONFIG_HOME wins.
    juce::File userApplicationDataDirectory()
    {
        const auto xdgConfigHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        if (xdgConfigHome.startsWithChar ('/'))
            return juce::File (xdgConfigHome);
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    }
}

juce::File KitsFolder::get()
{
    auto folder = userApplicationDataDirectory()
                      .getChildFile ("AudioCorvane")
                      .getChildFile ("Zorvik")
                      .getChildFile ("kits");
    if (! folder.isDirectory())
        folder.createDirectory();
    return folder;
}

juce::File KitsFolder::kitFile (const juce::File& folder, const juce::String& kitName)
{
    // Joined as text rather than through getChildFile, which would read a leading "~" as the
    // home folder: a kit named "~snare" stays inside the kits folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + kitName + ".json");
}

juce::StringArray KitsFolder::listKitNames (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.json"))
    {
        // Only names that lead back to their file: a bare ".json" has no extension to JUCE.
        // Hidden files (a crashed save's leftovers) and anything but a regular file (a FIFO
        // would block whoever opens it) are no kits.
        const auto name = file.getFileNameWithoutExtension();
        if (kitFile (folder, name) == file && ! name.startsWithChar ('.') && isRegularFile (file))
            names.add (name);
    }

    // As file browsers list them: letter case ignored, digits compared as numbers ("Kit 2"
    // before "Kit 10"); names that differ only in case keep one fixed order.
    std::sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b)
    {
        const auto natural = a.compareNatural (b, false);
        return natural != 0 ? natural < 0 : a.compare (b) < 0;
    });
    return names;
}
