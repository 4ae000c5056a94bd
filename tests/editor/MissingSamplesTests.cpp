// What the window shows of a moved library: the notice under the grid, missing tiles, and
// "Locate folder…" finding the pads again.

#include "support/EditorTestSupport.h"
#include "kits/KitApplier.h"
#include "kits/KitsFolder.h"
#include "support/SampleLibrary.h"
#include "support/StateBuilder.h"

namespace
{
constexpr int numPads = PellowickAudioProcessor::numPads;

/** A project saved with a twelve-pad kit from a library, whose library then moved. */
struct MovedProject
{
    TestAudio::TempFolder temp;
    // The sample library is built in the temp folder; oldFolder copies its location before the
    // constructor moves it.
    SampleLibrary library { temp / "home/anna/Samples/Drums" };
    const juce::File oldFolder = library.folder;
    // Host state saved while the library was still in place.
    juce::MemoryBlock state;
    // The same pads captured as a kit, for tests that load them from a kit file.
    KitData kit;

    // Loads the folder, puts library file i on pad i, locks pad 5, and saves both the state and
    // the kit. It then moves the library, so every saved path is stale.
    MovedProject()
    {
        PellowickAudioProcessor original;
        original.loadSampleFolder (library.folder);
        for (int i = 0; i < numPads; ++i)
            original.loadSampleIntoPad (i, library.file (i));
        original.padLocked[5] = true;
        original.getStateInformation (state);
        kit = KitApplier::capture (original);
        library.moveTo (temp / "media/anna/Backup/Drums");
    }

    // Gives the processor the saved state, as a host reopening the project would.
    void restoreInto (PellowickAudioProcessor& processor) const
    {
        processor.setStateInformation (state.getData(), (int) state.getSize());
    }
};

// Scans the area row by row and returns at the first pixel unlike the background; an empty area
// returns false.
bool anyPixelUnlike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y) != background)
                return true;
    return false;
}

TEST (MissingSamples, ARestoredProjectWithAMovedLibraryShowsItsMissingPadsAndWhereItLooked)
{
    MovedProject project;
    EditorTest::Window w;
    project.restoreInto (w.processor);
    // Opened after the restore, so the window first shows the restored kit with every pad missing.
    auto& e = w.open();

    EXPECT_TRUE (e.pads[0]->isVisible()) << "the loaded look, with the kit's pads";
    EXPECT_TRUE (e.missingNotice.isVisible());
    EXPECT_TRUE (e.missingNotice.messageLabel.isVisible());
    EXPECT_EQ (e.missingNotice.messageLabel.getText(), "12 pads missing from " + project.oldFolder.getFullPathName());
    EXPECT_EQ (e.missingNotice.locateButton.getButtonText(), juce::String::fromUTF8 ("Locate folder\xe2\x80\xa6"));

    for (int i = 0; i < numPads; ++i)
    {
        auto& tile = *e.pads[(size_t) i];
        EXPECT_TRUE (tile.isMissing()) << i;
        // The tooltip names the file and the folder it was expected in, both taken from the old
        // location.
        EXPECT_EQ (tile.getTooltip(), "Missing: " + project.oldFolder.getChildFile (SampleLibrary::relativePaths()[i]).getFileName()
                                          + "\nwas in " + project.oldFolder.getChildFile (SampleLibrary::relativePaths()[i]).getParentDirectory().getFullPathName());
    }
    EXPECT_TRUE (e.pads[5]->isLocked()) << "a missing pad keeps its lock";

    // The notice lies in the strip under the grid, clear of the status line's text, and the
    // button is inside the window.
    const auto notice = e.missingNotice.getBounds();
    EXPECT_GE (notice.getY(), 736);
    EXPECT_LE (notice.getBottom(), 800);
    EXPECT_EQ (notice.getX(), 160);
    EXPECT_EQ (notice.getRight(), 1024);
    // The button's bounds are relative to the notice, so the notice's position is added to compare
    // them in window coordinates.
    const auto button = e.missingNotice.locateButton.getBounds() + notice.getPosition();
    EXPECT_FALSE (button.intersects (e.statusLabel.getBounds()));
}

TEST (MissingSamples, AProjectWhoseLibraryDidNotMoveShowsNoNotice)
{
    TestAudio::TempFolder temp;
    SampleLibrary library (temp / "Drums");
    juce::MemoryBlock state;
    {
        PellowickAudioProcessor original;
        original.loadSampleFolder (library.folder);
        original.getStateInformation (state);
    }

    EditorTest::Window w;
    // The state was saved with the library in place and is restored unmoved, so every path
    // resolves.
    w.processor.setStateInformation (state.getData(), (int) state.getSize());
    auto& e = w.open();

    EXPECT_FALSE (e.missingNotice.isVisible());
    for (auto& tile : e.pads)
        EXPECT_FALSE (tile->isMissing());
}

TEST (MissingSamples, AMissingTileDrawsItsNameStruckAndSaysMissing)
{
    EditorTest::Window w;
    auto& e = w.open();
    auto& tile = *e.pads[0];
    tile.setSampleName ("Kick 01");
    tile.setSamplePath ("/home/anna/Samples/Drums/Kicks/Kick 01.wav");

    // Under the name, where a working tile draws nothing, a missing one says so.
    const juce::Rectangle<int> underTheName { 40, 104, 112, 20 };
    const auto background = juce::Colours::transparentBlack;
    EXPECT_FALSE (anyPixelUnlike (tile.createComponentSnapshot (tile.getLocalBounds()), underTheName, background));

    tile.setMissing (true);
    // Once marked missing, the same strip holds drawn pixels.
    EXPECT_TRUE (anyPixelUnlike (tile.createComponentSnapshot (tile.getLocalBounds()), underTheName, background));
    EXPECT_EQ (tile.getTooltip(), "Missing: Kick 01.wav\nwas in /home/anna/Samples/Drums/Kicks");

    tile.setMissing (false);
    // Clearing the mark brings back the ordinary tooltip.
    EXPECT_EQ (tile.getTooltip(), PadComponent::tooltipFor ("/home/anna/Samples/Drums/Kicks/Kick 01.wav"));
}

TEST (MissingSamples, LocateFolderFindsThePadsAndSaysHowMany)
{
    struct Case
    {
        const char* name;
        std::function<void (SampleLibrary&)> change;
        int found;
        const char* status;
        const char* noticeStart; // empty: no notice
    };
    // When every file is found there is no notice. Renaming Kick 02 hides exactly one pad, which
    // leaves 11 of 12 found and a one-pad notice.
    const Case cases[] = {
        { "everything found", [] (SampleLibrary&) {}, 12, "Found all 12 missing pads", "" },
        { "one file renamed", [] (SampleLibrary& l) { l.rename ("Kicks/Kick 02.wav", "Kicks/Kick 2.wav"); }, 11,
          "Found 11 of 12 missing pads", "1 pad missing from " },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MovedProject project;
        c.change (project.library);
        EditorTest::Window w;
        project.restoreInto (w.processor);
        auto& e = w.open();

        // Points the missing pads at the library's new folder.
        e.relocateLibrary (project.library.folder);

        EXPECT_EQ (e.statusLabel.getText(), c.status);
        EXPECT_TRUE (e.statusLabel.isVisible());
        EXPECT_EQ (e.loadLabel.getText(), "Drums");
        EXPECT_TRUE (e.kitEdited) << "the kit file still names the old places";
        for (int i = 0; i < numPads; ++i)
        {
            EXPECT_EQ (e.pads[(size_t) i]->isMissing(), w.processor.missingSamples.isMissing (i)) << i;
            EXPECT_EQ (e.pads[(size_t) i]->getTooltip().startsWith ("Missing"), w.processor.missingSamples.isMissing (i)) << i;
        }
        // The missing count is 12 minus the pads found, so 0 or 1 here.
        EXPECT_EQ (w.processor.missingSamples.count(), numPads - c.found);
        EXPECT_EQ (e.missingNotice.isVisible(), juce::String (c.noticeStart).isNotEmpty());
        // With an empty noticeStart this holds for any text, so the visibility check above covers
        // that case.
        EXPECT_TRUE (e.missingNotice.messageLabel.getText().startsWith (c.noticeStart));

        // The status line and the notice share the row: the notice's text waits its turn.
        EXPECT_FALSE (e.missingNotice.messageLabel.isVisible());
        // After statusTicksShown ticks, the status line hides and the notice's text takes the row.
        w.ticks (PluginEditor::statusTicksShown);
        EXPECT_FALSE (e.statusLabel.isVisible());
        EXPECT_TRUE (e.missingNotice.messageLabel.isVisible());
    }
}

TEST (MissingSamples, LocatingAFolderWithoutSamplesChangesNothing)
{
    MovedProject project;
    EditorTest::Window w;
    project.restoreInto (w.processor);
    auto& e = w.open();
    // Created empty inside the project's temp folder, so the status line can name it.
    const auto empty = project.temp / "Empty";
    empty.createDirectory();

    e.relocateLibrary (empty);

    EXPECT_EQ (e.statusLabel.getText(), "No samples in Empty");
    EXPECT_EQ (w.processor.missingSamples.count(), numPads);
    EXPECT_EQ (w.processor.sampleFolder, project.oldFolder);
    EXPECT_FALSE (e.kitEdited);
    EXPECT_TRUE (e.missingNotice.isVisible());
}

TEST (MissingSamples, APickedKitWithAMovedLibraryShowsTheNoticeAndRandomizeUpdatesIt)
{
    MovedProject project;
    EditorTest::Window w;
    auto& e = w.open();
    // A working folder is loaded first, so the kit is picked over a window that is already loaded.
    e.loadFolder (TestAudio::writeSampleFolder (project.temp / "Other", 20).folder);
    EXPECT_FALSE (e.missingNotice.isVisible()) << "nothing missing, no notice";

    // The captured kit is written as a file, so loadKitFromFile reads its stale paths.
    ASSERT_TRUE (KitFile::write (KitsFolder::kitFile (e.getKitsFolder(), "Moved"), project.kit));
    e.loadKitFromFile ("Moved");

    EXPECT_EQ (e.currentKitName, "Moved");
    EXPECT_TRUE (e.missingNotice.isVisible());
    EXPECT_EQ (e.missingNotice.messageLabel.getText(), "12 pads missing from " + project.oldFolder.getFullPathName());
    EXPECT_TRUE (e.pads[0]->isMissing());
    EXPECT_EQ (e.pads[0]->getTooltip().upToFirstOccurrenceOf ("\n", false, false), "Missing: Kick 01.wav");

    // Randomize deals the unlocked pads from the loaded folder; the locked one stays missing.
    e.randomizePads();
    // The eleven unlocked pads were dealt from Other; only the locked pad 5 still points into the
    // moved library.
    EXPECT_EQ (e.missingNotice.messageLabel.getText(), "1 pad missing from " + project.oldFolder.getFullPathName());
    EXPECT_TRUE (e.pads[5]->isMissing());
    EXPECT_FALSE (e.pads[0]->isMissing());

    // Removes the kit file this test wrote, since no fixture in this file clears the kits folder.
    KitsFolder::kitFile (e.getKitsFolder(), "Moved").deleteFile();
}

TEST (MissingSamples, ALongFolderPathIsShortenedFromItsStart)
{
    const juce::Font font (16.0f);
    const juce::File folder ("/home/anna/Music/Sample Libraries/Acoustic Kits/Vintage 1968 Ludwig/Close Mics");
    const auto ellipsis = juce::String::fromUTF8 ("\xe2\x80\xa6");

    // At 2000 pixels the whole path fits and is shown unchanged.
    EXPECT_EQ (MissingSamplesNotice::describe (3, folder, font, 2000), "3 pads missing from " + folder.getFullPathName());
    const auto shortened = MissingSamplesNotice::describe (3, folder, font, 400);
    EXPECT_LE (font.getStringWidth (shortened), 400);
    // At 400 pixels the path loses its start, cut at a separator, so the end of the path survives.
    EXPECT_TRUE (shortened.startsWith ("3 pads missing from " + ellipsis + "/"));
    EXPECT_TRUE (shortened.endsWith ("/Vintage 1968 Ludwig/Close Mics"));
    // With no folder, the text stops at the count, using the singular for one pad.
    EXPECT_EQ (MissingSamplesNotice::describe (1, {}, font, 400), "1 pad missing");
}

TEST (RefusedSamples, ARestoredPadWhoseFileCannotBePlayedIsMarkedWithTheReason)
{
    TestAudio::TempFolder temp;
    auto library = temp / "Drums";
    // Gong is written long enough to exceed the 30-second limit the tooltip names; kick is a short
    // constant file.
    auto gong = TestAudio::write (library / "Gongs/gong.wav", 1, 30 * 1000 + 1, 1000.0, [] (int, int) { return 0.1f; }, 16);
    auto kick = TestAudio::writeConstant (library / "kick.wav", 64, 0.2f);
    EditorTest::Window w;
    // Restored straight from a built state that names both files, before the window opens.
    TestState::restore (w.processor, TestState::bytes (TestState::tree (library.getFullPathName(), true,
                                                                        { { false, gong.getFullPathName(), "gong" },
                                                                          { false, kick.getFullPathName(), "kick" } })));
    auto& e = w.open();

    EXPECT_TRUE (e.pads[0]->isRefused());
    EXPECT_FALSE (e.pads[0]->isMissing());
    EXPECT_EQ (e.pads[0]->getSampleName(), "gong");
    EXPECT_EQ (e.pads[0]->getTooltip(), "Can't play: gong.wav (longer than 30 seconds)\nin " + gong.getParentDirectory().getFullPathName());
    EXPECT_FALSE (e.pads[1]->isRefused());
    EXPECT_FALSE (e.missingNotice.isVisible()) << "nothing to locate";

    // Drawn as a missing pad is: the name struck through, over its caption.
    auto refused = e.pads[0]->createComponentSnapshot (e.pads[0]->getLocalBounds());
    // Passing an empty reason and taking a second snapshot gives the tile's plain drawing to
    // compare against.
    e.pads[0]->setRefused ({});
    auto plain = e.pads[0]->createComponentSnapshot (e.pads[0]->getLocalBounds());
    bool differs = false;
    // Stops at the first differing pixel; any difference shows that the refused tile is drawn
    // differently.
    for (int y = 0; y < refused.getHeight() && ! differs; ++y)
        for (int x = 0; x < refused.getWidth() && ! differs; ++x)
            differs = refused.getPixelAt (x, y) != plain.getPixelAt (x, y);
    EXPECT_TRUE (differs);
}
}
