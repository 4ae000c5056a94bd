#pragma once

#include <juce_core/juce_core.h>

/** Where the "Choose Sample Folder" dialog opens, so a first-time user finds the demo kit in
    one click and everyone else lands where they were. */
namespace FolderChooserStart
{
    /** The folder this instance loaded last (chosen, dropped, or restored with a kit or a
        project) while it exists; else the installed demo kit; else an empty File, which leaves
        the choice to the dialog. */
    juce::File forLastFolder (const juce::File& lastFolder);

    /** The demo kit of a per-user install, "$XDG_DATA_HOME/Zorvik/Demo Kit" (by default under
        ~/.local/share), or else of a system install, "zorvik/Demo Kit" under the first folder of
        $XDG_DATA_DIRS (by default /usr/local/share:/usr/share) that has one. Empty when there is
        none. Relative paths in those variables are ignored, as the XDG rules say. */
    juce::File installedDemoKit();
}
