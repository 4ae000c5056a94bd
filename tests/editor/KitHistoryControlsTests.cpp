// Back and Forward in the window: every change of the pads as a whole (Randomize, a folder
// load, a kit pick) can be stepped back and forward to exactly, lock changes are carried along
// but never recorded, the keys, and the Keep Roles switch.

#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"
#include "kits/KitApplier.h"
#include "kits/KitHistory.h"

namespace
{
    // Fixture with a fresh window for each test. Members are built in declaration order, so window
    // exists before open() binds editor, and processor refers to the window's processor.
    class KitHistoryControls : public ::testing::Test
    {
    protected:
        TestAudio::TempFolder temp;
        EditorTest::Window window;
        PluginEditor& editor = window.open();
        PellowickAudioProcessor& processor = window.processor;

        // Takes a whole-kit snapshot of the processor; tests compare snapshots with == to check
        // that a step restores a kit exactly.
        KitSnapshot now() const { return KitApplier::snapshot (processor); }

        void clickPadlock (int pad)
        {
            auto& tile = *editor.pads[(size_t) pad];
            // (160, 30) in tile coordinates is the point this fixture presses to hit the padlock
            // rather than play the pad.
            tile.mouseDown (EditorTest::mouseEventAt (tile, { 160, 30 }));
        }

        /** What the window shows agrees with the processor's pads. */
        void expectTilesShowThePads()
        {
            // Checks each pad's lock state and tooltip, then checks that the Lock All label reads
            // Unlock All only when all 12 pads are locked.
            for (size_t i = 0; i < 12; ++i)
            {
                EXPECT_EQ (editor.pads[i]->isLocked(), processor.padLocked[i]) << "pad " << i;
                EXPECT_EQ (editor.pads[i]->getTooltip(), PadComponent::tooltipFor (processor.samplePaths[i])) << "pad " << i;
            }
            EXPECT_EQ (editor.lockAllLabel.getText(), std::count (processor.padLocked.begin(), processor.padLocked.end(), true) == 12
                                                          ? "Unlock All" : "Lock All");
        }

        static juce::KeyPress ctrlZ (bool shift = false)
        {
            // Uses the command modifier, plus shift when asked, with 'z' as the key code and no
            // text character.
            return juce::KeyPress ('z', juce::ModifierKeys::commandModifier | (shift ? juce::ModifierKeys::shiftModifier : 0), 0);
        }
    };
}

TEST_F (KitHistoryControls, DealsFolderLoadsAndKitPicksStepBackAndForwardExactly)
{
    const auto drums = TestAudio::writeSampleFolder (temp / "Drums", 30).folder;
    const auto hats = TestAudio::writeSampleFolder (temp / "Hats", 30).folder;

    editor.loadFolder (drums);
    EXPECT_FALSE (editor.dealing.backButton.isEnabled()) << "nothing before the first folder";
    // kits[k] and shownNames[k] record the snapshot and the name box after each whole-kit change,
    // starting with the first folder load.
    std::vector<KitSnapshot> kits { now() };
    std::vector<juce::String> shownNames { editor.kitComboBox.getText() };
    const auto keep = [&] { kits.push_back (now()); shownNames.push_back (editor.kitComboBox.getText()); };

    editor.randomizePads();
    // Made after the deal, so it belongs to kits[1] instead of adding an entry of its own.
    clickPadlock (2); // carried along with this kit, not a step of its own
    keep();

    editor.loadFolder (hats);
    editor.saveKitAs ("Groove");
    keep();

    editor.randomizePads();
    keep();

    editor.loadKitFromFile ("Groove");
    keep();
    // The names in order: the folder load and the deal leave the untitled kit edited, saving names
    // it Groove, a deal edits Groove, and loading the file shows Groove again.
    EXPECT_EQ (shownNames, (std::vector<juce::String> { "untitled kit (Edited)", "untitled kit (Edited)", "Groove", "Groove (Edited)", "Groove" }));
    // Loading Groove brings back the pads saved at kits[2], together with their folder.
    EXPECT_EQ (kits.back().paths, kits[2].paths);
    EXPECT_EQ (kits.back().folderPath, hats.getFullPathName());

    // With five kits, k runs 3, 2, 1, 0, which is four Back clicks, one for each recorded change.
    for (int k = (int) kits.size() - 2; k >= 0; --k)
    {
        SCOPED_TRACE ("back to kit " + juce::String (k));
        ASSERT_TRUE (editor.dealing.backButton.isEnabled());
        editor.dealing.backButton.triggerClick();
        EditorTest::dispatchPendingMessages();
        EXPECT_TRUE (now() == kits[(size_t) k]);
        expectTilesShowThePads();
        // The load label follows each step to the folder of that kit.
        EXPECT_EQ (editor.loadLabel.getText(), juce::File (kits[(size_t) k].folderPath).getFileName());
        EXPECT_EQ (editor.kitComboBox.getText(), shownNames[(size_t) k]) << "each step brings its kit's name back";
    }
    EXPECT_FALSE (editor.dealing.backButton.isEnabled());
    // Back at the first kit, the pool is the Drums folder again, with its 30 files.
    EXPECT_EQ (processor.samplePool.size(), 30);

    for (size_t k = 1; k < kits.size(); ++k)
    {
        SCOPED_TRACE ("forward to kit " + juce::String ((int) k));
        ASSERT_TRUE (editor.dealing.forwardButton.isEnabled());
        editor.dealing.forwardButton.triggerClick();
        EditorTest::dispatchPendingMessages();
        EXPECT_TRUE (now() == kits[k]);
        expectTilesShowThePads();
        EXPECT_EQ (editor.kitComboBox.getText(), shownNames[k]);
    }
    EXPECT_FALSE (editor.dealing.forwardButton.isEnabled());
    EXPECT_EQ (editor.noticeLabel.getText(), "Next kit");
}

TEST_F (KitHistoryControls, ANewChangeAfterSteppingBackDropsTheForwardPart)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
    const auto first = now();
    editor.randomizePads();
    editor.randomizePads();

    // Two deals after the load give three entries, so two Back steps reach the first.
    editor.stepBack();
    editor.stepBack();
    EXPECT_TRUE (now() == first);
    EXPECT_TRUE (editor.dealing.forwardButton.isEnabled());

    editor.randomizePads();
    // A new deal made from the first kit drops both forward entries, leaving only the first kit
    // and this deal.
    EXPECT_FALSE (editor.dealing.forwardButton.isEnabled());
    editor.stepBack();
    EXPECT_TRUE (now() == first);
    EXPECT_FALSE (editor.dealing.backButton.isEnabled());
}

TEST_F (KitHistoryControls, LockChangesAreCarriedAlongButAreNoStepOfTheirOwn)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
    const auto dealtFrom = now();
    editor.randomizePads();
    editor.lockAllPads();
    clickPadlock (7);
    const auto lockedUp = now();
    // Only the folder load lies behind the deal; Lock All and the padlock click added no entries.
    EXPECT_EQ (KitHistory::of (processor).numEarlier(), 1);

    editor.stepBack();
    EXPECT_TRUE (now() == dealtFrom) << "no pad locked, as before the deal";
    expectTilesShowThePads();

    editor.stepForward();
    EXPECT_TRUE (now() == lockedUp) << "the locks made after the deal come back with it";
    expectTilesShowThePads();
}

TEST_F (KitHistoryControls, KeepsTheLast64KitsAndOutlivesTheWindow)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
    // 70 deals after a load make 71 kits, more than the history keeps.
    for (int deal = 0; deal < 70; ++deal)
        editor.randomizePads();
    const auto latest = now();

    // Destroys only the editor; the processor and its history stay alive.
    window.editor.reset();
    auto& reopened = window.open();
    EXPECT_TRUE (reopened.dealing.backButton.isEnabled()) << "the history belongs to the instance";
    EXPECT_EQ (reopened.kitComboBox.getText(), "untitled kit");

    int steps = 0;
    // Counts the Back steps available. The cap of 100 keeps the loop finite, and 70 deals should
    // leave exactly 64.
    while (reopened.dealing.backButton.isEnabled() && steps < 100)
        reopened.stepBack(), ++steps;
    EXPECT_EQ (steps, 64);

    while (reopened.dealing.forwardButton.isEnabled())
        reopened.stepForward();
    EXPECT_TRUE (now() == latest);

    // The host state holds none of it.
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    PellowickAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_FALSE (KitHistory::of (restored).canStepBack());
}

TEST_F (KitHistoryControls, CtrlZAndCtrlShiftZStepAndOtherwiseLeaveTheKeyToTheHost)
{
    // Before any folder is loaded there is no history, so Ctrl+Z is not consumed and stays with
    // the host.
    EXPECT_FALSE (editor.historyKeyPressed (ctrlZ())) << "welcome look";

    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
    const auto first = now();
    EXPECT_FALSE (editor.historyKeyPressed (ctrlZ())) << "nothing to go back to: the host's undo";

    editor.randomizePads();
    const auto second = now();

    // Plain z and Cmd+Y are not history keys: they are not consumed, and the kit stays where it
    // is.
    EXPECT_FALSE (editor.historyKeyPressed (juce::KeyPress ('z', 0, 'z')));
    EXPECT_FALSE (editor.historyKeyPressed (juce::KeyPress ('y', juce::ModifierKeys::commandModifier, 0)));
    EXPECT_TRUE (now() == second);

    EXPECT_TRUE (editor.historyKeyPressed (ctrlZ()));
    EXPECT_TRUE (now() == first);
    // The shifted key arrives with both key code and text as uppercase 'Z', and it steps forward
    // to the second kit.
    EXPECT_TRUE (editor.historyKeyPressed (juce::KeyPress ('Z', juce::ModifierKeys::commandModifier | juce::ModifierKeys::shiftModifier, 'Z')));
    EXPECT_TRUE (now() == second);
    // At the latest kit there is nothing to step forward to, so the key goes to the host.
    EXPECT_FALSE (editor.historyKeyPressed (ctrlZ (true)));
}

TEST_F (KitHistoryControls, AKitWhoseFileVanishedComesBackWithThatPadSilent)
{
    const auto drums = TestAudio::writeSampleFolder (temp / "Drums", 30).folder;
    editor.loadFolder (drums);
    const auto first = now();
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Hats", 30).folder);
    // Deletes the file that pad 5 held in the first kit, after the window has moved on to Hats.
    juce::File (first.paths[5]).deleteFile();

    editor.stepBack();

    // The snapshot still matches by path. The pad keeps its path but loads nothing, so its length
    // is 0, while pad 4 did load.
    EXPECT_TRUE (now() == first);
    EXPECT_EQ (processor.padLengths[5], 0);
    EXPECT_GT (processor.padLengths[4], 0);
    EXPECT_EQ (processor.samplePool.size(), 29) << "the folder as it is now";
}

TEST_F (KitHistoryControls, KeepRolesSwitchTurnsTheModeOnAndOffAndMarksTheKit)
{
    // A role library makes the Keep Roles switch visible, and it starts off.
    editor.loadFolder (TestAudio::writeRoleLibrary (temp / "Library", 5));
    EXPECT_TRUE (editor.dealing.keepRolesButton.isVisible());
    EXPECT_TRUE (editor.dealing.keepRolesButton.getNormalImage() == editor.pictures.keepRolesOff);

    editor.dealing.keepRolesButton.triggerClick();
    EditorTest::dispatchPendingMessages();
    EXPECT_TRUE (processor.keepRoles);
    EXPECT_TRUE (editor.dealing.keepRolesButton.getNormalImage() == editor.pictures.keepRolesOn);
    EXPECT_EQ (editor.noticeLabel.getText(), "Keep Roles on");
    EXPECT_EQ (editor.kitComboBox.getText(), "untitled kit (Edited)");

    // The switch shows the mode a kit brings, and a new window shows the instance's mode.
    editor.saveKitAs ("Roles");
    // The kit was saved with Keep Roles on, so turning the mode off here lets the following load
    // show the kit bringing it back.
    editor.dealing.keepRolesButton.triggerClick();
    EditorTest::dispatchPendingMessages();
    EXPECT_FALSE (processor.keepRoles);
    editor.loadKitFromFile ("Roles");
    EXPECT_TRUE (processor.keepRoles);
    EXPECT_TRUE (editor.dealing.keepRolesButton.getNormalImage() == editor.pictures.keepRolesOn);

    // The reopened window reads the mode from the processor instance.
    window.editor.reset();
    auto& reopened = window.open();
    EXPECT_TRUE (reopened.dealing.keepRolesButton.getNormalImage() == reopened.pictures.keepRolesOn);
}

TEST_F (KitHistoryControls, RandomizeWithKeepRolesKeepsEveryUnlockedPadInItsFolder)
{
    editor.loadFolder (TestAudio::writeRoleLibrary (temp / "Library", 5));
    editor.dealing.toggleKeepRoles();
    // Pad 0 is locked as well; its path never changes, so the folder check holds for it trivially.
    clickPadlock (0);

    for (int deal = 0; deal < 50; ++deal)
    {
        const auto before = processor.samplePaths;
        editor.randomizeButton.triggerClick();
        EditorTest::dispatchPendingMessages();
        // Across all 50 deals, each of the 12 pads must keep a file from the same folder it had
        // before the deal.
        for (size_t i = 0; i < 12; ++i)
            ASSERT_EQ (juce::File (processor.samplePaths[i]).getParentDirectory(), juce::File (before[i]).getParentDirectory());
    }
}
