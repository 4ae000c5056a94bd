/*
 * Checks how the editor loads a folder, whether dropped or passed to loadFolder. Only a drop whose
 * first path is an existing folder loads, and a file drop puts a reason on the status line. The
 * status line counts the samples found. A folder without samples changes nothing and says so, and
 * a reload keeps the samples of locked pads and marks the kit edited. Every case opens a new
 * Window, so no state carries from one to the next.
 */
#include "support/EditorTestSupport.h"

#include <sys/stat.h>

TEST (FolderLoading, OnlyADropWhoseFirstPathIsAFolderLoadsAndAFileDropSaysWhy)
{
    TestAudio::TempFolder temp;
    const auto folder = TestAudio::writeSampleFolder (temp / "Drums", 3).folder;
    const auto file = folder.getChildFile ("one/hit0.wav");
    const auto missing = temp / "nowhere";
    const juce::String fileDropped = "Drop a folder of samples, not a file";

    // taken is what isInterestedInFileDrag must answer, loads is whether folderLoaded ends true,
    // and status is the expected status text, empty when nothing is said.
    struct Case { const char* name; juce::StringArray paths; bool taken; bool loads; juce::String status; };
    const Case cases[] = {
        { "a folder", { folder.getFullPathName() }, true, true, "3 samples loaded" },
        { "two folders: the first", { folder.getFullPathName(), temp.get().getFullPathName() }, true, true, "3 samples loaded" },
        { "a file", { file.getFullPathName() }, true, false, fileDropped },
        { "a file then a folder", { file.getFullPathName(), folder.getFullPathName() }, true, false, fileDropped },
        { "a vanished path", { missing.getFullPathName() }, false, false, "" },
        { "nothing", {}, false, false, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorTest::Window w;
        auto& e = w.open();
        EXPECT_EQ (e.isInterestedInFileDrag (c.paths), c.taken);
        // Called even where the drag was refused, so filesDropped must itself leave such drops
        // without effect.
        e.filesDropped (c.paths, 10, 10);
        EXPECT_EQ (w.processor.folderLoaded, c.loads);
        EXPECT_EQ (e.dropZoneButton.isVisible(), ! c.loads);
        EXPECT_EQ (e.pads[0]->isVisible(), c.loads);
        EXPECT_EQ (e.loadLabel.getText(), c.loads ? "Drums" : "Load Samples");
        EXPECT_EQ (e.statusLabel.getText(), c.status);
        if (c.status.isNotEmpty())
        {
            EXPECT_TRUE (e.statusLabel.isVisible()) << "in the welcome look too";
        }
        if (c.loads)
        {
            EXPECT_EQ (w.processor.sampleFolder, folder);
        }
    }
}

TEST (FolderLoading, StatusLineCountsTheFilesFound)
{
    // A count of 1 reads "1 samples loaded". A count of 37 is more than twelve, and the last tile
    // must show.
    for (int count : { 1, 37 })
    {
        TestAudio::TempFolder temp;
        EditorTest::Window w;
        auto& e = w.open();
        e.loadFolder (TestAudio::writeSampleFolder (temp / "Set", count).folder);
        EXPECT_EQ (e.statusLabel.getText(), juce::String (count) + " samples loaded");
        EXPECT_TRUE (e.statusLabel.isVisible());
        EXPECT_TRUE (e.pads[11]->isVisible());
    }
}

TEST (FolderLoading, AFolderWithoutSamplesChangesNothingAndSaysSo)
{
    // fifo names a FIFO made with mkfifo under a sample's name. nullptr means no FIFO is made.
    struct Case { const char* name; juce::StringArray files; bool holdsSamples; const char* fifo = nullptr; };
    const Case cases[] = {
        { "no files at all", {}, false },
        { "only a FIFO with a sample's name", { "notes.txt" }, false, "kick.wav" },
        { "only other files, some in subfolders", { "notes.txt", "deep/er/readme.md", "cover.png" }, false },
        { "one sample deep down, its extension in capitals", { "notes.txt", "a/b/KICK.WAV" }, true },
    };

    // Each case runs over the welcome look and over an already loaded folder, and neither may
    // change.
    for (bool alreadyLoaded : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (alreadyLoaded ? ", over a loaded folder" : ", first load"));
            TestAudio::TempFolder temp;
            EditorTest::Window w;
            auto& e = w.open();
            if (alreadyLoaded)
                e.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 12).folder);
            const auto pathsBefore = w.processor.samplePaths;
            const auto folderBefore = w.processor.sampleFolder;

            const auto dropped = temp / "EmptyDir";
            dropped.createDirectory();
            for (const auto& name : c.files)
                TestAudio::writeConstant (dropped.getChildFile (name), 64, 0.25f);
            if (c.fifo != nullptr)
            {
                // ASSERT ends the test if the FIFO cannot be made, since that case would check
                // nothing without it.
                ASSERT_EQ (mkfifo (dropped.getChildFile (c.fifo).getFullPathName().toRawUTF8(), 0600), 0);
            }
            e.filesDropped ({ dropped.getFullPathName() }, 10, 10);

            // The sample two levels down, with its extension in capitals, is found, and the load
            // goes through.
            if (c.holdsSamples)
            {
                EXPECT_EQ (w.processor.sampleFolder, dropped);
                EXPECT_EQ (e.statusLabel.getText(), "1 samples loaded");
                continue;
            }
            EXPECT_EQ (e.statusLabel.getText(), "No samples in EmptyDir");
            EXPECT_TRUE (e.statusLabel.isVisible());
            EXPECT_EQ (w.processor.samplePaths, pathsBefore);
            EXPECT_EQ (w.processor.sampleFolder, folderBefore);
            // folderLoaded keeps the value it had before the drop.
            EXPECT_EQ (w.processor.folderLoaded, alreadyLoaded);
            EXPECT_EQ (e.loadLabel.getText(), alreadyLoaded ? "Drums" : "Load Samples");
            EXPECT_EQ (e.dropZoneButton.isVisible(), ! alreadyLoaded) << "the look stays";
        }
}

TEST (FolderLoading, LockedPadsKeepTheirSamplesAndTheKitIsMarkedEdited)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();
    e.loadFolder (TestAudio::writeSampleFolder (temp / "First", 12).folder);

    // Locked from the tiles' padlocks, as a user does; then the kit is saved-looking again.
    for (int pad : { 0, 5 })
        EditorTest::clickPadlock (*e.pads[(size_t) pad]);
    // Clears the edited mark and the shown kit name, so that only the load below can mark the kit
    // edited.
    e.kitEdited = false;
    e.kitComboBox.setText (e.currentKitName, juce::dontSendNotification);
    const auto before = w.processor.samplePaths;

    e.loadFolder (TestAudio::writeSampleFolder (temp / "Second", 12).folder);

    for (size_t i = 0; i < 12; ++i)
    {
        // Pads 0 and 5 keep their earlier paths, and every other pad takes a file from Second.
        const bool locked = i == 0 || i == 5;
        EXPECT_EQ (e.pads[i]->isLocked(), locked);
        if (locked)
            EXPECT_EQ (w.processor.samplePaths[i], before[i]);
        else
            EXPECT_TRUE (w.processor.samplePaths[i].contains ("Second")) << w.processor.samplePaths[i];
    }
    // The pads are no longer the kit shown: its name is marked, so Save asks before
    // writing over that kit and picking it again loads it.
    EXPECT_EQ (e.kitComboBox.getText(), "untitled kit (Edited)");
    EXPECT_TRUE (e.kitEdited);
    // The caption follows the newly loaded folder even though two pads still hold files from
    // First.
    EXPECT_EQ (e.loadLabel.getText(), "Second");
}
