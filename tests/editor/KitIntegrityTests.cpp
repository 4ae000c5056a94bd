// The window never loses a kit or shows one that is not on the pads: a failed delete, Back and
// Forward with the kit's name and modes, a folder load over a named kit, a host restoring a
// state while the window is open, and the keyboard left with the host.

#include "support/EditorTestSupport.h"
#include "support/StateBuilder.h"
#include "kits/KitApplier.h"
#include "kits/KitsFolder.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>

namespace
{
    /** Makes a file impossible to delete while it lives: immutable for root (who may delete
        from any folder), its folder read-only for anyone else. */
    class Undeletable
    {
    public:
        // Picks the method by effective user. Root can unlink despite folder permissions, so it
        // needs the immutable flag; anyone else loses write permission on the folder (0555), which
        // stops an unlink.
        explicit Undeletable (const juce::File& f) : file (f)
        {
            asRoot = geteuid() == 0;
            if (asRoot)
                setImmutable (true);
            else
                chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0555);
        }

        // Undoes the constructor's change by clearing the flag or setting the folder back to 0755,
        // so the file can be deleted again after the guard's scope ends.
        ~Undeletable()
        {
            if (asRoot)
                setImmutable (false);
            else
                chmod (file.getParentDirectory().getFullPathName().toRawUTF8(), 0755);
        }

    private:
        // Reads the inode flags, sets or clears only the immutable bit, and writes them back so
        // the other flags are kept.
        void setImmutable (bool on)
        {
            const int fd = open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE (fd, 0);
            int flags = 0;
            ASSERT_EQ (ioctl (fd, FS_IOC_GETFLAGS, &flags), 0);
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ASSERT_EQ (ioctl (fd, FS_IOC_SETFLAGS, &flags), 0);
            close (fd);
        }

        juce::File file;
        bool asRoot = false;
    };

    class KitIntegrity : public ::testing::Test
    {
    protected:
        // Deletes every saved kit before each test, so kit lists and counts, such as the single
        // item left after a failed delete, do not carry over from earlier tests.
        void SetUp() override
        {
            KitsFolder::get().deleteRecursively();
            KitsFolder::get();
        }

        // Selects the list item whose text matches, with a synchronous notification as a user pick
        // gives; if nothing matches, nothing is selected.
        void pickFromTheList (const juce::String& kitName)
        {
            for (int k = 0; k < editor.kitComboBox.getNumItems(); ++k)
                if (editor.kitComboBox.getItemText (k) == kitName)
                    editor.kitComboBox.setSelectedId (editor.kitComboBox.getItemId (k), juce::sendNotificationSync);
            EditorTest::dispatchPendingMessages();
        }

        // For each pad, checks that the lock, name and missing mark agree with the processor, and
        // that tiles are visible only once a folder is loaded.
        void expectTilesShowThePads()
        {
            for (size_t i = 0; i < 12; ++i)
            {
                EXPECT_EQ (editor.pads[i]->isLocked(), processor.padLocked[i]) << "pad " << i;
                EXPECT_EQ (editor.pads[i]->getSampleName(), processor.sampleNames[i]) << "pad " << i;
                EXPECT_EQ (editor.pads[i]->isMissing(), processor.missingSamples.isMissing ((int) i)) << "pad " << i;
                EXPECT_EQ (editor.pads[i]->isVisible(), (bool) processor.folderLoaded) << "pad " << i;
            }
        }

        TestAudio::TempFolder temp;
        EditorTest::Window window;
        PluginEditor& editor = window.open();
        PellowickAudioProcessor& processor = window.processor;
    };
}

TEST_F (KitIntegrity, AKitThatCannotBeDeletedStaysListedAndShown)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 20).folder);
    editor.saveKitAs ("Take");
    const auto kitFile = KitsFolder::kitFile (KitsFolder::get(), "Take");
    ASSERT_TRUE (kitFile.existsAsFile());

    {
        // Scoped so that the guard's destructor makes the file deletable again before the second
        // delete below.
        const Undeletable keep (kitFile);
        editor.deleteKit (kitFile);
    }

    EXPECT_TRUE (kitFile.existsAsFile());
    EXPECT_EQ (editor.noticeLabel.getText(), "Could not delete kit");
    EXPECT_EQ (editor.kitComboBox.getText(), "Take");
    EXPECT_EQ (editor.kitComboBox.getNumItems(), 1);

    // Now that the file is deletable, the same call removes it and clears the kit name.
    editor.deleteKit (kitFile);
    EXPECT_FALSE (kitFile.existsAsFile());
    EXPECT_EQ (editor.kitComboBox.getText(), "untitled kit");
}

TEST_F (KitIntegrity, BackAndForwardBringBackTheKitNameItsMarkAndKeepRoles)
{
    const auto drums = TestAudio::writeSampleFolder (temp / "Drums", 30);
    editor.loadFolder (drums.folder);
    const auto beforePick = KitApplier::snapshot (processor);
    // A folder load leaves the untitled kit marked as edited; this is the pre-pick state that the
    // steps must come back to.
    ASSERT_EQ (editor.kitComboBox.getText(), "untitled kit (Edited)");

    KitData rock;
    rock.folderPath = drums.folder.getFullPathName();
    rock.hasPadData = true;
    rock.keepRoles = true;
    // Rock holds the folder's last twelve files in reverse (pad 0 gets path 29, pad 11 gets path
    // 18), with pad 3 locked and Keep Roles on.
    for (int i = 0; i < 12; ++i)
    {
        rock.samples.add (drums.paths[29 - i]);
        rock.locks.add (i == 3);
    }
    ASSERT_TRUE (KitFile::write (KitsFolder::kitFile (KitsFolder::get(), "Rock"), rock));
    // The kit file is written directly, so the list must be refreshed before the kit can be
    // picked.
    editor.refreshKitList();
    pickFromTheList ("Rock");
    ASSERT_EQ (editor.kitComboBox.getText(), "Rock");
    editor.randomizePads();
    ASSERT_EQ (editor.kitComboBox.getText(), "Rock (Edited)");

    struct Step { bool back; const char* shown; bool keepRoles; };
    // Starts from Rock (Edited) and lists, for each step, the name and Keep Roles value it must
    // bring back. The pick and the deal after it are the two recorded steps past the pre-pick
    // pads.
    const Step steps[] = {
        { true, "Rock", true },                    // the kit as picked
        { true, "untitled kit (Edited)", false },  // the pads from before the pick
        { false, "Rock", true },
        { false, "Rock (Edited)", true },
        { true, "Rock", true },
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.back ? "back to " : "forward to ") + step.shown);
        step.back ? editor.stepBack() : editor.stepForward();
        EXPECT_EQ (editor.kitComboBox.getText(), step.shown);
        EXPECT_EQ ((bool) processor.keepRoles, step.keepRoles);
        EXPECT_EQ (editor.dealing.keepRolesButton.getToggleState(), step.keepRoles);
        if (juce::String (step.shown) == "Rock")
        {
            // Whenever Rock is shown, the pads must hold exactly the samples written into it.
            EXPECT_EQ (KitApplier::capture (processor).samples, rock.samples);
        }
    }

    // From Rock, one more Back reaches the pads from before the pick.
    editor.stepBack();
    EXPECT_EQ (KitApplier::snapshot (processor).paths, beforePick.paths);
    EXPECT_EQ (editor.currentKitName, "untitled kit") << "Save does not offer to overwrite Rock with these pads";
}

TEST_F (KitIntegrity, AKitPickedAgainAfterAFolderLoadLoadsItAgain)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 30).folder);
    editor.saveKitAs ("Rock");
    // These are the paths as saved in Rock, compared after picking it again.
    const auto rock = processor.samplePaths;

    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Hats", 30).folder);
    // A folder load over a named kit keeps the name, now with the edited mark.
    EXPECT_EQ (editor.kitComboBox.getText(), "Rock (Edited)");

    // Picking the name that is still shown must load the kit again rather than be ignored.
    pickFromTheList ("Rock");
    EXPECT_EQ (processor.samplePaths, rock);
    EXPECT_EQ (editor.kitComboBox.getText(), "Rock");
}

TEST_F (KitIntegrity, AStateRestoredWhileTheWindowIsOpenIsDrawnAtTheNextTick)
{
    const auto drums = TestAudio::writeSampleFolder (temp / "Drums", 30);
    const auto hats = TestAudio::writeSampleFolder (temp / "Hats", 30);

    // What a host restores: another kit, with locks, Keep Roles and a missing pad.
    PellowickAudioProcessor other;
    // Built apart from the window's processor, so its state differs from what the window shows.
    other.loadSampleFolder (hats.folder);
    other.padLocked[1] = other.padLocked[6] = true;
    other.keepRoles = true;
    auto stateTree = juce::ValueTree::readFromData (TestState::save (other).getData(), TestState::save (other).getSize());
    // Rewrites child 4's sample path to a file that does not exist, so pad 4 comes back missing.
    stateTree.getChild (4).setProperty ("samplePath", (hats.folder / "Gone.wav").getFullPathName(), nullptr);
    const auto state = TestState::bytes (stateTree);

    struct Case { const char* what; std::function<void()> setUp; };
    // Both cases run in the same window, so the second one starts from the state the first
    // restored.
    const Case cases[] = {
        { "over the welcome look", [] {} },
        { "over a picked kit", [&] {
              editor.loadFolder (drums.folder);
              editor.saveKitAs ("Rock");
              pickFromTheList ("Rock");
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.setUp();
        const auto shownBefore = KitApplier::snapshot (processor);

        // The restore runs and finishes on another thread before the window ticks, as a host might
        // restore away from the message thread.
        std::thread host ([&] { TestState::restore (processor, state); }); // a host's own thread
        host.join();
        // A single timer tick is enough for the window to draw the restored pads.
        window.ticks (1);

        expectTilesShowThePads();
        EXPECT_TRUE (editor.pads[4]->isMissing());
        EXPECT_TRUE (editor.missingNotice.isVisible());
        EXPECT_TRUE (editor.randomizeButton.isVisible());
        EXPECT_EQ (editor.dealing.keepRolesButton.getToggleState(), true);
        // Only two of the twelve pads are locked, so the button offers Lock All.
        EXPECT_EQ (editor.lockAllLabel.getText(), "Lock All");
        EXPECT_EQ (editor.loadLabel.getText(), "Hats");
        EXPECT_EQ (editor.kitComboBox.getText(), "untitled kit") << "the restored pads are no saved kit";

        // Only the picked-kit case had a sample shown before, so only that case checks that Back
        // returns to it.
        if (shownBefore.holdsASample())
        {
            ASSERT_TRUE (editor.dealing.backButton.isEnabled());
            editor.stepBack();
            EXPECT_EQ (KitApplier::snapshot (processor).paths, shownBefore.paths) << "Back returns to the kit shown before";
            EXPECT_EQ (editor.kitComboBox.getText(), "Rock");
        }
    }
}

TEST_F (KitIntegrity, NoControlTakesTheKeyboardByAClick)
{
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 30).folder);

    std::function<void (juce::Component&)> check = [&] (juce::Component& c)
    {
        bool takesClicks = false, childrenTakeClicks = false;
        c.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        // A component is checked only if it intercepts clicks itself; text editors are left out.
        if (takesClicks && dynamic_cast<juce::TextEditor*> (&c) == nullptr)
        {
            EXPECT_FALSE (c.getWantsKeyboardFocus() && c.getMouseClickGrabsKeyboardFocus())
                << "a click on " << c.getName() << " (" << typeid (c).name() << ") takes the keyboard from the host";
        }
        // Recurses through every child, so nested controls are checked too.
        for (auto* child : c.getChildren())
            check (*child);
    };
    check (editor);
    // The check runs again after these refresh calls, so the controls they change are covered as
    // well.
    editor.dealing.updateHistoryButtons();
    editor.updateLockAllButton();
    editor.dealing.update();
    check (editor);
}
