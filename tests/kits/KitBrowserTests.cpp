// The kit browser driven as a user drives it: the header's buttons, the drop-down and the
// dialogs' own buttons and keys. Runs under a virtual X server (the dialogs are windows).

#include "editor/DialogLookAndFeel.h"
#include "kits/KitApplier.h"
#include "kits/KitFile.h"
#include "kits/KitsFolder.h"
#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"

namespace
{
    // A record of each pad taken from the processor: its sample path, its lock flag and the
    // address of its buffer in padBuffers. operator== compares all three arrays element by
    // element, and it compares the buffers as pointers, not as sample contents.
    struct PadSnapshot
    {
        std::array<juce::String, 12> paths;
        std::array<bool, 12> locks;
        std::array<const juce::AudioBuffer<float>*, 12> audio;

        // Paths and locks are copied, so later changes in the processor do not alter the snapshot;
        // the audio entries point into the live processor.
        explicit PadSnapshot (const PellowickAudioProcessor& p) : paths (p.samplePaths), locks (p.padLocked)
        {
            for (int i = 0; i < 12; ++i)
                audio[(size_t) i] = &p.padBuffers[i];
        }

        bool operator== (const PadSnapshot& o) const { return paths == o.paths && locks == o.locks && audio == o.audio; }
    };

    // Each test starts with an emptied kits folder and an editor that has loaded a generated
    // folder of 40 samples named Drums. The members are constructed before SetUp runs.
    class KitBrowser : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            emptyKitsFolder();
            editor().loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
        }

        // Pumps messages once more so nothing posted by the test is left pending.
        void TearDown() override { EditorTest::dispatchPendingMessages(); }

        // Opens the window lazily: on the first call, and again after window.editor has been
        // reset, a new editor is made over the same Window and processor.
        PluginEditor& editor() { return window.editor != nullptr ? *window.editor : window.open(); }

        void emptyKitsFolder()
        {
            // The whole folder is deleted and its location fetched again into kits for the helpers
            // below.
            KitsFolder::get().deleteRecursively();
            kits = KitsFolder::get();
        }

        juce::File kitFile (const juce::String& name) const { return KitsFolder::kitFile (kits, name); }

        /** Opens the name prompt from the save button and returns it. */
        juce::AlertWindow& openPrompt()
        {
            // triggerClick runs the button's own callback as a user click does; pumping lets the
            // prompt open before it is looked for.
            editor().saveKitButton.triggerClick();
            EditorTest::dispatchPendingMessages();
            auto* prompt = EditorTest::findDialog ("Save Kit");
            EXPECT_NE (prompt, nullptr);
            return *prompt;
        }

        void saveAs (const juce::String& name)
        {
            auto& prompt = openPrompt();
            // The text box is found by its name, kitName.
            prompt.getTextEditor ("kitName")->setText (name);
            EditorTest::clickDialogButton (prompt, "Save");
        }

        /** Puts the editor on the screen as a host shows it, away from the screen's centre. */
        void showOnScreen()
        {
            editor().addToDesktop (0);
            editor().setTopLeftPosition (40, 60);
            editor().setVisible (true);
        }

        void pick (const juce::String& name)
        {
            auto& box = editor().kitComboBox;
            for (int i = 0; i < box.getNumItems(); ++i)
                if (box.getItemText (i) == name)
                    box.setSelectedItemIndex (i); // a menu pick: the change arrives asynchronously
            EditorTest::dispatchPendingMessages();
        }

        /** Makes a new kit on disk with the pads as they are, then changes a lock, so the
            current kit shows as edited. */
        void makeKit (const juce::String& name)
        {
            // The kit must be new, so that the save writes it directly without the overwrite
            // dialog.
            ASSERT_FALSE (kitFile (name).exists());
            saveAs (name);
            ASSERT_TRUE (kitFile (name).existsAsFile());
            EditorTest::clickPadlock (*editor().pads[0]);
        }

        TestAudio::TempFolder temp;
        EditorTest::Window window;
        juce::File kits;
    };
}

TEST_F (KitBrowser, SavingANewKitWritesItSelectsItAndLeavesEveryPadAsItWas)
{
    // A lock is set before the save so that the snapshot holds a non-default lock the save must
    // keep.
    EditorTest::clickPadlock (*editor().pads[3]);
    const PadSnapshot before (window.processor);

    saveAs ("my.kit");

    EXPECT_EQ (EditorTest::findDialog ("Save Kit"), nullptr);
    EXPECT_TRUE (kitFile ("my.kit").existsAsFile());
    EXPECT_EQ (editor().currentKitName, "my.kit");
    EXPECT_FALSE (editor().kitEdited);
    EXPECT_EQ (editor().kitComboBox.getText(), "my.kit");
    EXPECT_GT (editor().kitComboBox.getSelectedId(), 0);
    EXPECT_EQ (editor().noticeLabel.getText(), "Kit saved");
    // The paths, locks and buffer pointers must all match the state before the save.
    EXPECT_TRUE (PadSnapshot (window.processor) == before) << "a save must not reload the kit";
}

TEST_F (KitBrowser, NamePromptOffersTheUnmarkedNameAndAnswersItsButtonsAndKeys)
{
    makeKit ("Groove");
    auto& prompt = openPrompt();
    // The prompt offers the current kit's name, not the drop-down's text with the edited mark.
    EXPECT_EQ (prompt.getTextEditorContents ("kitName"), "Groove") << "without \" (Edited)\"";
    EditorTest::clickDialogButton (prompt, "Cancel");

    // Each case gives the name typed, how the prompt is answered, whether a file is written and
    // which notice is expected; an empty notice means the label must stay hidden.
    struct Case { const char* name; juce::String typed; std::function<void (juce::AlertWindow&)> answer; bool saves; juce::String notice; };
    const Case cases[] = {
        { "Save", "Alpha", [] (auto& d) { EditorTest::clickDialogButton (d, "Save"); }, true, "Kit saved" },
        { "Return", "Beta", [] (auto& d) { static_cast<juce::Component&> (d).keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); EditorTest::dispatchPendingMessages(); }, true, "Kit saved" },
        { "Cancel", "Gamma", [] (auto& d) { EditorTest::clickDialogButton (d, "Cancel"); }, false, {} },
        { "Escape", "Delta", [] (auto& d) { static_cast<juce::Component&> (d).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); EditorTest::dispatchPendingMessages(); }, false, {} },
        { "Save with an empty name", "", [] (auto& d) { EditorTest::clickDialogButton (d, "Save"); }, false, "Kit name is empty" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto nameBefore = editor().currentKitName;
        const auto shownBefore = editor().kitComboBox.getText();
        // The label is hidden before each case, so its visibility afterwards shows whether this
        // case posted a notice.
        editor().noticeLabel.setVisible (false);
        auto& d = openPrompt();
        d.getTextEditor ("kitName")->setText (c.typed);
        c.answer (d);

        EXPECT_EQ (EditorTest::findDialog ("Save Kit"), nullptr);
        // The file for the typed name must exist only in the saving cases; isNotEmpty keeps
        // kitFile from ever being asked about an empty name.
        EXPECT_EQ (c.typed.isNotEmpty() && kitFile (c.typed).existsAsFile(), c.saves);
        // Earlier saving cases change the current kit, so each case compares with the name at its
        // own start.
        EXPECT_EQ (editor().currentKitName, c.saves ? c.typed : nameBefore);
        EXPECT_EQ (editor().kitComboBox.getText(), c.saves ? c.typed : shownBefore);
        EXPECT_EQ (editor().noticeLabel.isVisible(), c.notice.isNotEmpty()) << "a cancel needs no notice";
        if (c.notice.isNotEmpty())
        {
            EXPECT_EQ (editor().noticeLabel.getText(), c.notice);
        }
    }
}

TEST_F (KitBrowser, NamePromptTakesTheTypingAtOnceAndReturnSaves)
{
    // The editor must be on the desktop so that the prompt's text box can take real keyboard
    // focus.
    showOnScreen();
    auto& prompt = openPrompt();
    auto* nameBox = prompt.getTextEditor ("kitName");
    ASSERT_NE (nameBox, nullptr);

    // Focus arrives through the message loop, so it is polled with a deadline; on failure the
    // message names whatever holds the focus.
    ASSERT_TRUE (MessageLoop::runUntil ([nameBox] { return nameBox->hasKeyboardFocus (false); }))
        << "focused: " << (juce::Component::getCurrentlyFocusedComponent() != nullptr
                               ? juce::Component::getCurrentlyFocusedComponent()->getName() : juce::String ("nothing"));
    // The whole offered name must be selected, from 0 to its length, so the first typed key
    // replaces it.
    EXPECT_EQ (nameBox->getHighlightedRegion(), juce::Range<int> (0, nameBox->getTotalNumChars())) << "typing replaces it";

    // Keys as the window system delivers them: to whatever has the focus.
    for (auto c : juce::String ("Groove"))
        prompt.getPeer()->handleKeyPress (juce::KeyPress (c, {}, c));
    // Return through the same peer path must reach the dialog's Save, and the pump lets the save
    // run.
    prompt.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    EditorTest::dispatchPendingMessages();

    EXPECT_EQ (EditorTest::findDialog ("Save Kit"), nullptr);
    EXPECT_TRUE (kitFile ("Groove").existsAsFile());
    EXPECT_EQ (editor().currentKitName, "Groove");
}

TEST_F (KitBrowser, DialogsOpenOverTheWindowDrawnWholeInItsColours)
{
    // A kit that is saved and then edited, so the overwrite and delete dialogs have a kit to act
    // on.
    makeKit ("Groove");
    showOnScreen();
    // Taken after showOnScreen has placed the editor at (40, 60); every dialog must be centred on
    // this point.
    const auto windowCentre = editor().getScreenBounds().getCentre();

    struct Case { const char* title; std::function<void()> open; };
    const Case cases[] = {
        { "Save Kit", [this] { openPrompt(); } },
        { "Overwrite Kit",
          [this]
          {
              auto& prompt = openPrompt();
              prompt.getTextEditor ("kitName")->setText ("Groove");
              EditorTest::clickDialogButton (prompt, "Save");
          } },
        { "Delete Kit", [this] { editor().deleteKitButton.triggerClick(); EditorTest::dispatchPendingMessages(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        c.open();
        auto* dialog = EditorTest::findDialog (c.title);
        ASSERT_NE (dialog, nullptr);
        // A distance of up to one pixel allows for rounding when a size is odd.
        EXPECT_LE (dialog->getScreenBounds().getCentre().getDistanceFrom (windowCentre), 1) << "over the plug-in window";

        const auto background = dialog->findColour (juce::AlertWindow::backgroundColourId);
        EXPECT_EQ (background.getARGB(), 0xff0c160bu) << "the window's near-black";
        // The snapshot includes the children and is taken at scale 1, so pixel coordinates match
        // the dialog's local coordinates.
        const auto picture = dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f);
        const int w = picture.getWidth(), h = picture.getHeight();

        // Nothing runs into the edges: a band just inside the outline is plain background.
        for (int inset = 4; inset < 7; ++inset)
        {
            // Each inset checks its top and bottom rows and then its left and right columns, so
            // the band is a closed frame three pixels deep, at insets 4 to 6.
            for (int x = inset; x < w - inset; ++x)
                for (int y : { inset, h - 1 - inset })
                    ASSERT_EQ (picture.getPixelAt (x, y), background) << "at " << x << "," << y;
            for (int y = inset; y < h - inset; ++y)
                for (int x : { inset, w - 1 - inset })
                    ASSERT_EQ (picture.getPixelAt (x, y), background) << "at " << x << "," << y;
        }

        // Only dialogs of the warning type are checked for an icon; the overwrite and delete
        // confirmations are shown below to be of that type.
        if (dialog->getAlertType() == juce::MessageBoxIconType::WarningIcon)
        {
            // The icon is drawn, and a clear strip parts it from the title and the message.
            const auto icon = DialogLookAndFeel::iconArea (dialog->getLocalBounds()).getSmallestIntegerContainer();
            // Counts the pixels inside the look-and-feel's icon area that differ from the
            // background; more than 100 means an icon was drawn.
            int iconPixels = 0;
            for (int y = icon.getY(); y < icon.getBottom(); ++y)
                for (int x = icon.getX(); x < icon.getRight(); ++x)
                    iconPixels += picture.getPixelAt (x, y) != background ? 1 : 0;
            EXPECT_GT (iconPixels, 100);

            // The strip ends at the top of the highest button, or at the full height if the dialog
            // has no buttons.
            int buttonsTop = h;
            for (auto* child : dialog->getChildren())
                if (dynamic_cast<juce::Button*> (child) != nullptr)
                    buttonsTop = juce::jmin (buttonsTop, child->getY());
            // From 2 pixels right of the icon to 5 pixels past iconSpace, and from y = 2 down to
            // the buttons, every pixel must be background.
            for (int y = 2; y < buttonsTop; ++y)
                for (int x = icon.getRight() + 2; x < DialogLookAndFeel::iconSpace + 6; ++x)
                    ASSERT_EQ (picture.getPixelAt (x, y), background) << "at " << x << "," << y;
        }

        // Cancel closes each dialog so that the next case starts with none open; the overwrite
        // case's prompt was already closed by its Save.
        EditorTest::clickDialogButton (*dialog, "Cancel");
    }
}

TEST_F (KitBrowser, OverwriteAsksFirstAndWritesOnlyWhenConfirmed)
{
    // Both answers start from the same point: the folder is emptied and Groove remade on each
    // pass.
    for (const auto* button : { "Cancel", "Overwrite" })
    {
        SCOPED_TRACE (button);
        emptyKitsFolder();
        makeKit ("Groove");
        const auto before = kitFile ("Groove").loadFileAsString();
        const PadSnapshot pads (window.processor);
        // Saving Other makes Groove no longer current, so the later save under "Groove" meets an
        // existing file that is not the shown kit.
        saveAs ("Other");                                   // the current kit is now another one
        // Pads 0 and 5 now differ from the Groove file, so an overwrite changes its text and the
        // comparison below can see it.
        EditorTest::clickPadlock (*editor().pads[5]);

        auto& prompt = openPrompt();
        prompt.getTextEditor ("kitName")->setText ("Groove");
        EditorTest::clickDialogButton (prompt, "Save");

        auto* confirm = EditorTest::findDialog ("Overwrite Kit");
        ASSERT_NE (confirm, nullptr);
        EXPECT_EQ (confirm->getDescription(), "Overwrite Kit. A kit named \"Groove\" already exists. Do you want to overwrite it?");
        EXPECT_EQ (confirm->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EditorTest::clickDialogButton (*confirm, button);

        const bool overwritten = juce::String (button) == "Overwrite";
        EXPECT_EQ (kitFile ("Groove").loadFileAsString() != before, overwritten);
        EXPECT_EQ (editor().currentKitName, overwritten ? "Groove" : "Other");
        // After Cancel, Other stays current and is still marked edited by pad 5's lock.
        EXPECT_EQ (editor().kitComboBox.getText(), overwritten ? "Groove" : "Other (Edited)");
        // Only the paths are compared, because pad 5's lock changed after the snapshot was taken.
        EXPECT_EQ (PadSnapshot (window.processor).paths, pads.paths);
    }
}

TEST_F (KitBrowser, DeleteAsksFirstAndKeepsThePads)
{
    for (const auto* button : { "Cancel", "Delete" })
    {
        SCOPED_TRACE (button);
        emptyKitsFolder();
        makeKit ("Groove");
        const PadSnapshot pads (window.processor);

        editor().deleteKitButton.triggerClick();
        EditorTest::dispatchPendingMessages();
        auto* confirm = EditorTest::findDialog ("Delete Kit");
        ASSERT_NE (confirm, nullptr);
        EXPECT_EQ (confirm->getDescription(), "Delete Kit. Are you sure you want to delete \"Groove\"? This cannot be undone.");
        EXPECT_EQ (confirm->getAlertType(), juce::MessageBoxIconType::WarningIcon);
        EditorTest::clickDialogButton (*confirm, button);

        const bool deleted = juce::String (button) == "Delete";
        EXPECT_EQ (kitFile ("Groove").existsAsFile(), ! deleted);
        // After a delete the browser falls back to the untitled name, unmarked and with an empty
        // list, while the pads stay as they were.
        EXPECT_EQ (editor().currentKitName, deleted ? "untitled kit" : "Groove");
        EXPECT_EQ (editor().kitComboBox.getText(), deleted ? "untitled kit" : "Groove (Edited)");
        EXPECT_EQ (editor().kitComboBox.getNumItems(), deleted ? 0 : 1);
        EXPECT_TRUE (PadSnapshot (window.processor) == pads);
    }
}

TEST_F (KitBrowser, DeleteWithNoSavedKitShownAsksNothingAndSaysSo)
{
    struct Case { const char* name; std::function<void()> setUp; };
    // The cases run in turn on one fixture. The second case tries to save under the placeholder
    // name, which is refused, so the shown kit stays untitled; the third removes the shown kit's
    // file behind the editor.
    const Case cases[] = {
        { "nothing saved yet", [] {} },
        { "a kit saved as \"untitled kit\"", [this] { saveAs ("untitled kit"); } },
        { "the shown kit's file is gone", [this] { saveAs ("Gone"); kitFile ("Gone").deleteFile(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.setUp();
        // Hidden first, so the check below sees a notice posted by this click.
        editor().noticeLabel.setVisible (false);

        editor().deleteKitButton.triggerClick();
        EditorTest::dispatchPendingMessages();

        EXPECT_EQ (EditorTest::findDialog ("Delete Kit"), nullptr);
        EXPECT_TRUE (editor().noticeLabel.isVisible());
        EXPECT_EQ (editor().noticeLabel.getText(), "No saved kit to delete");
    }
}

TEST_F (KitBrowser, PickingAKitLoadsItAndAFailedPickPutsBackWhatWasShown)
{
    // The Groove file holds pad 0 unlocked; only the live pads have it locked.
    makeKit ("Groove");                                     // pad 0 locked after the save
    const auto saved = KitFile::read (kitFile ("Groove"));
    ASSERT_TRUE (saved.has_value());
    // Valid JSON that is not an object, so reading the kit must fail.
    kitFile ("Broken").replaceWithText ("[\"not an object\"]");
    editor().refreshKitList();
    // The box's text is set to the editor's shown text without sending a change, so no load starts
    // before the picks.
    editor().kitComboBox.setText (editor().shownKitText(), juce::dontSendNotification);

    pick ("Broken");
    // The failed pick puts back the edited mark and keeps the kit marked edited, with a notice.
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_TRUE (editor().kitEdited);
    EXPECT_EQ (editor().noticeLabel.getText(), "Could not load kit");

    pick ("Groove");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_FALSE (editor().kitEdited);
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove");
    // Loading resets pad 0's lock to the saved unlocked flag, in both the processor and the pad
    // view.
    EXPECT_FALSE (window.processor.padLocked[0]) << "the kit's own lock flag is back";
    EXPECT_FALSE (editor().pads[0]->isLocked());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (window.processor.samplePaths[(size_t) i], saved->samples[i]);
    EXPECT_EQ (editor().loadLabel.getText(), "Drums");
}

TEST_F (KitBrowser, KeysOnTheDropDownNeverLoadAKitUnasked)
{
    makeKit ("Kit A");
    makeKit ("Kit B");
    pick ("Kit A");
    // A mouse-down at (160, 30) on pad 3 must mark the kit edited, as the ASSERT below requires.
    editor().pads[3]->mouseDown (EditorTest::mouseEventAt (*editor().pads[3], { 160, 30 }));
    ASSERT_EQ (editor().kitComboBox.getText(), "Kit A (Edited)");
    const PadSnapshot edited (window.processor);

    struct Case { const char* name; int keyCode; bool consumed; };
    const Case cases[] = {
        { "Up", juce::KeyPress::upKey, false },       { "Down", juce::KeyPress::downKey, false },
        { "Left", juce::KeyPress::leftKey, false },   { "Right", juce::KeyPress::rightKey, false },
        { "Return opens the list", juce::KeyPress::returnKey, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& box = editor().kitComboBox;
        // Arrow keys must not be consumed and open nothing; Return opens the list, but even that
        // must load nothing.
        EXPECT_EQ (box.keyPressed (juce::KeyPress (c.keyCode)), c.consumed) << "a key we do not use is the host's";
        EditorTest::dispatchPendingMessages();
        EXPECT_EQ (box.isPopupActive(), c.consumed);
        // Closes the list without choosing anything, so each case starts with no popup open.
        box.hidePopup();
        EditorTest::dispatchPendingMessages();

        EXPECT_EQ (editor().kitComboBox.getText(), "Kit A (Edited)");
        EXPECT_EQ (editor().currentKitName, "Kit A");
        EXPECT_TRUE (PadSnapshot (window.processor) == edited) << "the unsaved lock change is still there";
    }
}

TEST_F (KitBrowser, UnsafeNamesWriteNothingAndSayWhy)
{
    makeKit ("Groove");
    const auto listed = KitsFolder::listKitNames (kits);

    // Names with path separators or made only of dots, each of which must be refused without the
    // kits folder changing.
    for (const auto* name : { "../escape", "sub/kit", "back\\slash", ".", ".." })
    {
        SCOPED_TRACE (name);
        saveAs (name);
        EXPECT_EQ (KitsFolder::listKitNames (kits), listed);
        // Counting every child, files and folders alike, catches anything written that is not
        // listed as a kit.
        EXPECT_EQ (kits.getNumberOfChildFiles (juce::File::findFilesAndDirectories), listed.size());
        // Looks beside the kits folder for the file that "../escape" would make there.
        EXPECT_FALSE (kits.getParentDirectory().getChildFile ("escape.json").exists());
        EXPECT_TRUE (editor().noticeLabel.isVisible());
        EXPECT_NE (editor().noticeLabel.getText(), "Kit saved");
        EXPECT_EQ (editor().currentKitName, "Groove");
        EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    }
    // A 300-character name must be refused with the notice that names the length as the cause.
    saveAs (juce::String::repeatedString ("k", 300));
    EXPECT_EQ (editor().noticeLabel.getText(), "Kit name is too long");
}

TEST_F (KitBrowser, FailedWriteIsReportedAndKeepsTheName)
{
    makeKit ("Groove");
    // A non-empty folder where the kit file would go: the write cannot replace it, whoever
    // runs the test (a read-only folder would not stop root).
    kitFile ("Blocked").getChildFile ("inside").create();

    // The kit file's place is taken by a non-empty folder, so the write fails.
    saveAs ("Blocked");

    EXPECT_EQ (editor().noticeLabel.getText(), "Could not save kit");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_TRUE (editor().kitEdited);
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    // The blocking folder is left in place.
    EXPECT_TRUE (kitFile ("Blocked").isDirectory());
}

TEST_F (KitBrowser, NewEditorStartsUntitledAndUnmarkedOverTheSamePads)
{
    makeKit ("Groove");
    const PadSnapshot pads (window.processor);
    // Only the editor is deleted; the processor and its pads stay.
    window.editor.reset();

    auto& fresh = editor();
    EXPECT_EQ (fresh.kitComboBox.getText(), "untitled kit");
    EXPECT_EQ (fresh.currentKitName, "untitled kit");
    EXPECT_FALSE (fresh.kitEdited);
    // The saved Groove is still listed, though the new editor shows the untitled name.
    EXPECT_EQ (fresh.kitComboBox.getNumItems(), 1);
    EXPECT_TRUE (PadSnapshot (window.processor) == pads);
}

TEST_F (KitBrowser, TypedNamesAreTidiedAndTheBrowsersOwnTextsAreRefused)
{
    makeKit ("Groove");
    const auto listed = KitsFolder::listKitNames (kits);

    // The placeholder name, a name with the edited mark, blanks only and a leading dot must all be
    // refused without writing anything.
    for (const auto* name : { "untitled kit", "Take (Edited)", "   ", ".hidden" })
    {
        SCOPED_TRACE (name);
        saveAs (name);
        EXPECT_EQ (KitsFolder::listKitNames (kits), listed);
        EXPECT_EQ (kits.getNumberOfChildFiles (juce::File::findFilesAndDirectories), listed.size());
        EXPECT_NE (editor().noticeLabel.getText(), "Kit saved");
        EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    }

    // Leading and trailing spaces are trimmed, so this name maps to the existing Groove file and
    // the overwrite confirmation must appear.
    saveAs ("  Groove  ");
    ASSERT_NE (EditorTest::findDialog ("Overwrite Kit"), nullptr) << "the same kit as \"Groove\", so it asks first";
    EditorTest::clickDialogButton (*EditorTest::findDialog ("Overwrite Kit"), "Cancel");
    EXPECT_EQ (KitsFolder::listKitNames (kits), listed);
}

TEST_F (KitBrowser, DeletingAKitWhoseNameEndsLikeTheEditedMarkDeletesThatKit)
{
    makeKit ("Take");
    // Written by an earlier version, which took such names.
    ASSERT_TRUE (KitFile::write (kitFile ("Take (Edited)"), KitApplier::capture (window.processor)));
    // Lists the file written directly, then picks it so that it becomes the current kit.
    editor().refreshKitList();
    pick ("Take (Edited)");
    ASSERT_EQ (editor().currentKitName, "Take (Edited)");

    editor().deleteKitButton.triggerClick();
    EditorTest::dispatchPendingMessages();
    auto* dialog = EditorTest::findDialog ("Delete Kit");
    ASSERT_NE (dialog, nullptr);
    EditorTest::clickDialogButton (*dialog, "Delete");

    // Only the picked kit's file is deleted; the mark at the end of its name is not stripped to
    // find "Take".
    EXPECT_FALSE (kitFile ("Take (Edited)").exists());
    EXPECT_TRUE (kitFile ("Take").existsAsFile()) << "\"Take\" is another kit";
}
