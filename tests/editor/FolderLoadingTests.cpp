#include "support/EditorTestSupport.h"

TEST (FolderLoading, OnlyADropWhoseFirstPathIsAFolderLoads)
{
    TestAudio::TempFolder temp;
    const auto folder = TestAudio::writeSampleFolder (temp / "Drums", 3).folder;
    const auto file = folder.getChildFile ("one/hit0.wav");
    const auto missing = temp / "nowhere";

    struct Case { const char* name; juce::StringArray paths; bool loads; };
    const Case cases[] = {
        { "a folder", { folder.getFullPathName() }, true },
        { "two folders: the first", { folder.getFullPathName(), temp.get().getFullPathName() }, true },
        { "a file", { file.getFullPathName() }, false },
        { "a file then a folder", { file.getFullPathName(), folder.getFullPathName() }, false },
        { "a vanished path", { missing.getFullPathName() }, false },
        { "nothing", {}, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorTest::Window w;
        auto& e = w.open();
        EXPECT_EQ (e.isInterestedInFileDrag (c.paths), c.loads);
        e.filesDropped (c.paths, 10, 10);
        EXPECT_EQ (w.processor.folderLoaded, c.loads);
        EXPECT_EQ (e.dropZoneButton.isVisible(), ! c.loads);
        EXPECT_EQ (e.pads[0]->isVisible(), c.loads);
        EXPECT_EQ (e.loadLabel.getText(), c.loads ? "Drums" : "Load Samples");
        if (c.loads)
        {
            EXPECT_EQ (w.processor.sampleFolder, folder);
        }
    }
}

TEST (FolderLoading, StatusLineCountsTheFilesFound)
{
    for (int count : { 0, 1, 37 })
    {
        TestAudio::TempFolder temp;
        EditorTest::Window w;
        auto& e = w.open();
        e.loadFolder (TestAudio::writeSampleFolder (temp / "Set", count).folder);
        EXPECT_EQ (e.statusLabel.getText(), juce::String (count) + " samples loaded");
        EXPECT_TRUE (e.statusLabel.isVisible());
        EXPECT_TRUE (e.pads[11]->isVisible()) << "the loaded look follows even an empty folder";
    }
}

TEST (FolderLoading, LockedPadsKeepTheirSamplesAndTheKitNameStaysUnmarked)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();
    e.loadFolder (TestAudio::writeSampleFolder (temp / "First", 12).folder);

    // Locked from the tiles' padlocks, as a user does; then the kit is saved-looking again.
    for (int pad : { 0, 5 })
        EditorTest::clickPadlock (*e.pads[(size_t) pad]);
    e.kitEdited = false;
    e.kitComboBox.setText (e.currentKitName, juce::dontSendNotification);
    const auto before = w.processor.samplePaths;

    e.loadFolder (TestAudio::writeSampleFolder (temp / "Second", 12).folder);

    for (size_t i = 0; i < 12; ++i)
    {
        const bool locked = i == 0 || i == 5;
        EXPECT_EQ (e.pads[i]->isLocked(), locked);
        if (locked)
            EXPECT_EQ (w.processor.samplePaths[i], before[i]);
        else
            EXPECT_TRUE (w.processor.samplePaths[i].contains ("Second")) << w.processor.samplePaths[i];
    }
    EXPECT_EQ (e.kitComboBox.getText(), "untitled kit");
    EXPECT_FALSE (e.kitEdited);
    EXPECT_EQ (e.loadLabel.getText(), "Second");
}
