/*
 * Finds the folder where the folder dialog opens. A directory that still exists wins; otherwise
 * the demo kit is looked for, first in the per-user data folder and then in each system data
 * folder in order, and the first one present is used.
 */
#include "FolderChooserStart.h"

namespace
{
    juce::StringArray absolutePaths (const juce::String& list)
    {
        juce::StringArray paths;
        // No quote characters are used. An empty entry from "::" or a relative one fails the check
        // and is dropped: "/opt/share::rel:/usr/share" gives "/opt/share" and "/usr/share".
        for (const auto& path : juce::StringArray::fromTokens (list, ":", {}))
            if (path.startsWithChar ('/'))
                paths.add (path);
        return paths;
    }

    juce::File userDataHome()
    {
        const auto path = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
        // An unset, empty or relative XDG_DATA_HOME falls back to ~/.local/share.
        if (path.startsWithChar ('/'))
            return juce::File (path);
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
    }

    juce::StringArray systemDataDirs()
    {
        auto paths = absolutePaths (juce::SystemStats::getEnvironmentVariable ("XDG_DATA_DIRS", {}));
        // The defaults apply only when no usable absolute entry is left, not when the variable is
        // merely unset.
        if (paths.isEmpty())
            paths.addArray ({ "/usr/local/share", "/usr/share" });
        return paths;
    }
}

namespace FolderChooserStart
{
    juce::File forLastFolder (const juce::File& lastFolder)
    {
        if (lastFolder.isDirectory())
            return lastFolder;
        return installedDemoKit();
    }

    juce::File installedDemoKit()
    {
        // Per-user installs use "Zorvik" and system ones "zorvik"; the two names differ in case on
        // purpose of the match.
        const auto perUser = userDataHome().getChildFile ("Zorvik").getChildFile ("Demo Kit");
        if (perUser.isDirectory())
            return perUser;

        for (const auto& dir : systemDataDirs())
        {
            const auto system = juce::File (dir).getChildFile ("zorvik").getChildFile ("Demo Kit");
            if (system.isDirectory())
                return system;
        }
        // An empty File, which lets the dialog choose where to start.
        return {};
    }
}
