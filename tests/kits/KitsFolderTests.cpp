/*
 * Tests KitsFolder: get() places the folder at AudioCorvane/Zorvik/kits under XDG_CONFIG_HOME and
 * recreates it after it is deleted. listKitNames gives the names of regular, non-hidden .json
 * files directly inside, without the extension, in a file browser's order, and kitFile maps a name
 * to name.json in that folder. The listing tests delete and recreate the folder first, so each
 * starts empty.
 */
#include "kits/KitsFolder.h"
#include "support/EditorTestSupport.h"

#include <sys/stat.h>

TEST (KitsFolder, LivesUnderTheUserConfigFolderAndIsRecreatedAfterRemoval)
{
    const auto config = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}));
    // Deleting below must only touch a temporary configuration, so the harness has to point
    // XDG_CONFIG_HOME into the temp directory.
    ASSERT_TRUE (config.isAChildOf (juce::File::getSpecialLocation (juce::File::tempDirectory)));

    auto folder = KitsFolder::get();
    EXPECT_EQ (folder.getFullPathName(), config.getChildFile ("AudioCorvane/Zorvik/kits").getFullPathName());
    EXPECT_TRUE (folder.isDirectory());

    config.getChildFile ("AudioCorvane").deleteRecursively();
    EXPECT_TRUE (KitsFolder::get().isDirectory());
}

TEST (KitsFolder, ListsTheJsonFilesDirectlyInsideByKitName)
{
    const auto folder = KitsFolder::get();
    folder.deleteRecursively();
    folder.createDirectory();
    for (auto name : { "my.kit.json", "~snare.json", "notes.txt", "deeper/inner.json", ".json" })
        juce::File (folder.getFullPathName() + "/" + name).create(); // getChildFile would read "~" as home

    EXPECT_EQ (KitsFolder::listKitNames (folder).joinIntoString ("|"), "~snare|my.kit") << "\".json\" alone names no kit";

    for (auto name : { "my.kit", "~snare" })
        EXPECT_EQ (KitsFolder::kitFile (folder, name).getParentDirectory(), folder) << name;
    EXPECT_EQ (KitsFolder::kitFile (folder, "my.kit").getFileName(), "my.kit.json");
}

TEST (KitsFolder, ListsKitsAsAFileBrowserSortsThem)
{
    const auto folder = KitsFolder::get();
    folder.deleteRecursively();
    folder.createDirectory();
    // Created out of order, so the directory's own order is unlikely to be the sorted one.
    for (auto name : { "Kit C", "kit b", "Kit 10", "Kit A", "Kit 2", "KIT B" })
        KitsFolder::kitFile (folder, name).create();

    // Numbers compare by value, so "Kit 2" comes before "Kit 10", and names equal except for case
    // put upper case first.
    EXPECT_EQ (KitsFolder::listKitNames (folder).joinIntoString ("|"), "Kit 2|Kit 10|Kit A|KIT B|kit b|Kit C");
}

TEST (KitsFolder, ListsNoHiddenFileFifoOrFolderAsAKit)
{
    const auto folder = KitsFolder::get();
    folder.deleteRecursively();
    folder.createDirectory();
    KitsFolder::kitFile (folder, "Rock").create();
    KitsFolder::kitFile (folder, ".Rock_temp3f2a").create(); // a crashed save's leftover
    KitsFolder::kitFile (folder, "Folder").createDirectory();
    ASSERT_EQ (mkfifo (KitsFolder::kitFile (folder, "x").getFullPathName().toRawUTF8(), 0644), 0);

    EXPECT_EQ (KitsFolder::listKitNames (folder).joinIntoString ("|"), "Rock");
}
