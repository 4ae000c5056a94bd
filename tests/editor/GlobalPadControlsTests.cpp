/*
 * Checks the whole-kit pad controls: Lock All, Randomize, padlock clicks and tile clicks. Each
 * test opens an EditorTest::Window, sometimes after setting processor state first, and then drives
 * one control. It then compares the processor's arrays with what the tiles, the Lock All label and
 * image, the kit name box and the notice show. Lock changes and real deals mark the kit as edited,
 * while an empty deal and a tile click do not.
 */
#include "support/EditorTestSupport.h"

namespace
{
    // Counts locked pads on the processor side, apart from what the tiles show.
    int lockedCount (const PellowickAudioProcessor& p)
    {
        return (int) std::count (p.padLocked.begin(), p.padLocked.end(), true);
    }
}

TEST (GlobalPadControls, LockAllLocksAnyMixAndUnlocksOnlyAFullyLockedKit)
{
    struct Case { int lockedBefore; bool allLockedAfter; };
    // With 0 or 11 pads locked, a click locks all of them; only a fully locked kit (12) gets
    // unlocked.
    for (const auto& c : { Case { 0, true }, Case { 11, true }, Case { 12, false } })
    {
        SCOPED_TRACE (c.lockedBefore);
        EditorTest::Window w;
        // The locks are set before open(), so the editor starts out showing pads 0 to lockedBefore
        // - 1 as locked.
        for (int i = 0; i < c.lockedBefore; ++i)
            w.processor.padLocked[(size_t) i] = true;
        auto& e = w.open();

        e.lockAllButton.triggerClick();
        // triggerClick posts the click as a message, so its handler runs only when pending
        // messages are dispatched.
        EditorTest::dispatchPendingMessages();

        EXPECT_EQ (lockedCount (w.processor), c.allLockedAfter ? 12 : 0);
        for (auto& tile : e.pads)
            EXPECT_EQ (tile->isLocked(), c.allLockedAfter);
        EXPECT_EQ (e.lockAllLabel.getText(), c.allLockedAfter ? "Unlock All" : "Lock All");
        // juce::Image equality compares shared pixel data, so this checks which of the two stored
        // images the button uses.
        EXPECT_TRUE (e.lockAllButton.getNormalImage() == (c.allLockedAfter ? e.globalLockedImage : e.globalUnlockedImage));
        EXPECT_EQ (e.kitComboBox.getText(), "untitled kit (Edited)");
        EXPECT_TRUE (e.noticeLabel.isVisible());
        EXPECT_EQ (e.noticeLabel.getText(), c.allLockedAfter ? "All pads locked" : "All pads unlocked");
    }
}

TEST (GlobalPadControls, RandomizeFlashesAndRedealsExactlyTheUnlockedPads)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();
    e.loadFolder (TestAudio::writeSampleFolder (temp / "Big", 60).folder);
    for (int pad : { 1, 6, 10 })
        EditorTest::clickPadlock (*e.pads[(size_t) pad]);
    // Copied after the padlock clicks, so the locked pads can be checked for keeping their exact
    // path.
    const auto before = w.processor.samplePaths;

    e.randomizePads();

    int changed = 0;
    for (size_t i = 0; i < 12; ++i)
    {
        const bool locked = i == 1 || i == 6 || i == 10;
        // Unlocked pads flash even when they drew their old file again.
        EXPECT_EQ (e.pads[i]->isChangeFlashing(), ! locked) << "pad " << i;
        if (locked)
        {
            EXPECT_EQ (w.processor.samplePaths[i], before[i]);
        }
        changed += w.processor.samplePaths[i] != before[i] ? 1 : 0;
    }
    // At least one of the nine unlocked pads must end up with a different file.
    EXPECT_GT (changed, 0);
    // A pad may draw its own file again: the notice counts the pads that changed.
    EXPECT_EQ (e.noticeLabel.getText(), "Randomized " + juce::String (changed) + (changed == 1 ? " pad" : " pads"));
    EXPECT_TRUE (e.kitEdited);
}

TEST (GlobalPadControls, RandomizeThatChangesNothingSaysSoAndLeavesTheKitUnmarked)
{
    struct Case
    {
        const char* name;
        int files;
        std::function<void (PluginEditor&, const juce::File& folder)> setUp;
        const char* notice;
        bool unlockedTilesFlash;
    };
    // These are three ways a deal can change nothing. Only in the one-file case do the unlocked
    // tiles still flash, because a deal runs but hands each pad the same file.
    const Case cases[] = {
        { "every pad locked", 20, [] (PluginEditor& e, const juce::File&) { e.lockAllPads(); }, "Every pad is locked", false },
        { "one file, already on every pad", 1, [] (PluginEditor&, const juce::File&) {}, "No other samples to deal", true },
        { "the folder emptied since it was loaded", 20,
          [] (PluginEditor& e, const juce::File& folder)
          {
              folder.deleteRecursively();
              e.processorRef.scanSampleFolder(); // as a host state restore does
          },
          "No samples in Set", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestAudio::TempFolder temp;
        EditorTest::Window w;
        auto& e = w.open();
        const auto folder = TestAudio::writeSampleFolder (temp / "Set", c.files).folder;
        e.loadFolder (folder);
        c.setUp (e, folder);
        // loadFolder and lockAllPads both mark the kit as edited, so the mark is cleared here to
        // show that the empty Randomize adds none.
        e.kitEdited = false;
        e.kitComboBox.setText (e.currentKitName, juce::dontSendNotification);
        const auto before = w.processor.samplePaths;

        e.randomizeButton.triggerClick();
        EditorTest::dispatchPendingMessages();

        EXPECT_EQ (w.processor.samplePaths, before);
        for (auto& tile : e.pads)
            EXPECT_EQ (tile->isChangeFlashing(), c.unlockedTilesFlash && ! tile->isLocked());
        EXPECT_FALSE (e.kitEdited);
        EXPECT_EQ (e.kitComboBox.getText(), "untitled kit");
        EXPECT_TRUE (e.noticeLabel.isVisible());
        EXPECT_EQ (e.noticeLabel.getText(), c.notice);
    }
}

TEST (GlobalPadControls, PadlockClickUpdatesTheLockAllDisplayAndMarksTheKitOnce)
{
    EditorTest::Window w;
    // All twelve pads are locked before open, so the first padlock click turns Unlock All back
    // into Lock All.
    w.processor.padLocked.fill (true);
    auto& e = w.open();

    EditorTest::clickPadlock (*e.pads[4]);
    EXPECT_FALSE (w.processor.padLocked[4]);
    EXPECT_EQ (e.lockAllLabel.getText(), "Lock All");
    EXPECT_TRUE (e.lockAllButton.getNormalImage() == e.globalUnlockedImage);
    // Pads are named by letter from A, so index 4 is E.
    EXPECT_EQ (e.noticeLabel.getText(), "Pad E unlocked");

    EditorTest::clickPadlock (*e.pads[4]);
    EXPECT_TRUE (w.processor.padLocked[4]);
    EXPECT_EQ (e.lockAllLabel.getText(), "Unlock All");
    EXPECT_EQ (e.kitComboBox.getText(), "untitled kit (Edited)") << "the marker is added once";
}

TEST (GlobalPadControls, TileClickPlaysThePadAndMarksNothing)
{
    EditorTest::Window w;
    auto& e = w.open();
    const int before = w.processor.hitCounters[7].load();

    // A press on the tile body, away from the point used for the padlock, plays the pad once.
    e.pads[7]->mouseDown (EditorTest::mouseEventAt (*e.pads[7], { 96, 96 }));

    EXPECT_EQ (w.processor.hitCounters[7].load(), before + 1);
    EXPECT_FALSE (e.kitEdited);
    EXPECT_EQ (e.kitComboBox.getText(), "untitled kit");
    EXPECT_FALSE (e.noticeLabel.isVisible());
}

TEST (GlobalPadControls, FilesTheDealPassedOverAreToldOnceAfterTheCount)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();
    const auto folder = TestAudio::writeSampleFolder (temp / "Set", 40).folder;
    e.loadFolder (folder);
    for (int i = 0; i < 40; ++i)
        TestAudio::writeBytes (folder / ("junk/not audio " + juce::String (i) + ".wav"), "junk", 4);
    // Rescanned so the pool also holds the junk, which takes it above the 40 real files.
    w.processor.scanSampleFolder();

    // Junk added after the folder was loaded shows in the deals from now on.
    bool told = false;

    // Deals until a notice reports passed-over files; the loop also ends if the pool drops back to
    // 40 or fewer entries.
    while (! told && w.processor.samplePool.size() > 40)
    {
        e.randomizeButton.triggerClick();
        EditorTest::dispatchPendingMessages();
        EXPECT_TRUE (e.noticeLabel.getText().startsWith ("Randomized ")) << e.noticeLabel.getText();

        if (e.noticeLabel.getText().contains ("could not be used"))
        {
            EXPECT_TRUE (e.noticeLabel.getText().matchesWildcard ("Randomized * pads; * could not be used: not an audio file", false))
                << e.noticeLabel.getText();
            told = true;
        }
    }

    EXPECT_TRUE (told);
    EXPECT_EQ (w.processor.takePassedOver().count(), 0) << "the window took the report: told once";
}
