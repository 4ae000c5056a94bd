// The kit browser driven as a user drives it: the header's buttons, the drop-down and the
// dialogs' own buttons and keys. Runs under a virtual X server (the dialogs are windows).

#include "kits/KitFile.h"
#include "kits/KitsFolder.h"
#include "support/EditorTestSupport.h"

namespace
{
    struct PadSnapshot
    {
        std::array<juce::String, 12> paths;
        std::array<bool, 12> locks;
        std::array<const juce::AudioBuffer<float>*, 12> audio;

        explicit PadSnapshot (const PellowickAudioProcessor& p) : paths (p.samplePaths), locks (p.padLocked)
        {
            for (int i = 0; i < 12; ++i)
                audio[(size_t) i] = &p.padBuffers[i];
        }

        bool operator== (const PadSnapshot& o) const { return paths == o.paths && locks == o.locks && audio == o.audio; }
    };

    /** Records what the framework is asked to show in a message box. */
    struct RecordingLookAndFeel : juce::LookAndFeel_V4
    {
        juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                              const juce::String& button1, const juce::String& button2,
                                              const juce::String& button3, juce::MessageBoxIconType icon,
                                              int numButtons, juce::Component* associated) override
        {
            lastMessage = message;
            lastIcon = icon;
            return juce::LookAndFeel_V4::createAlertWindow (title, message, button1, button2, button3, icon,
                                                            numButtons, associated);
        }

        juce::String lastMessage;
        juce::MessageBoxIconType lastIcon = juce::MessageBoxIconType::NoIcon;
    };

    class KitBrowser : public ::testing::Test
    {
    protected:
        KitBrowser() { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
        ~KitBrowser() override { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

        void SetUp() override
        {
            emptyKitsFolder();
            editor().loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
        }

        void TearDown() override { EditorTest::dispatchPendingMessages(); }

        PluginEditor& editor() { return window.editor != nullptr ? *window.editor : window.open(); }

        void emptyKitsFolder()
        {
            KitsFolder::get().deleteRecursively();
            kits = KitsFolder::get();
        }

        juce::File kitFile (const juce::String& name) const { return KitsFolder::kitFile (kits, name); }

        /** Opens the name prompt from the save button and returns it. */
        juce::AlertWindow& openPrompt()
        {
            editor().saveKitButton.triggerClick();
            EditorTest::dispatchPendingMessages();
            auto* prompt = EditorTest::findDialog ("Save Kit");
            EXPECT_NE (prompt, nullptr);
            return *prompt;
        }

        void saveAs (const juce::String& name)
        {
            auto& prompt = openPrompt();
            prompt.getTextEditor ("kitName")->setText (name);
            EditorTest::clickDialogButton (prompt, "Save");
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
            ASSERT_FALSE (kitFile (name).exists());
            saveAs (name);
            ASSERT_TRUE (kitFile (name).existsAsFile());
            EditorTest::clickPadlock (*editor().pads[0]);
        }

        RecordingLookAndFeel lookAndFeel;
        TestAudio::TempFolder temp;
        EditorTest::Window window;
        juce::File kits;
    };
}

TEST_F (KitBrowser, SavingANewKitWritesItSelectsItAndLeavesEveryPadAsItWas)
{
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
    EXPECT_TRUE (PadSnapshot (window.processor) == before) << "a save must not reload the kit";
}

TEST_F (KitBrowser, NamePromptOffersTheUnmarkedNameAndAnswersItsButtonsAndKeys)
{
    makeKit ("Groove");
    auto& prompt = openPrompt();
    EXPECT_EQ (prompt.getTextEditorContents ("kitName"), "Groove") << "without \" (Edited)\"";
    EditorTest::clickDialogButton (prompt, "Cancel");

    struct Case { const char* name; juce::String typed; std::function<void (juce::AlertWindow&)> answer; bool saves; };
    const Case cases[] = {
        { "Save", "Alpha", [] (auto& d) { EditorTest::clickDialogButton (d, "Save"); }, true },
        { "Return", "Beta", [] (auto& d) { static_cast<juce::Component&> (d).keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); EditorTest::dispatchPendingMessages(); }, true },
        { "Cancel", "Gamma", [] (auto& d) { EditorTest::clickDialogButton (d, "Cancel"); }, false },
        { "Escape", "Delta", [] (auto& d) { static_cast<juce::Component&> (d).keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)); EditorTest::dispatchPendingMessages(); }, false },
        { "Save with an empty name", "", [] (auto& d) { EditorTest::clickDialogButton (d, "Save"); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto nameBefore = editor().currentKitName;
        const auto shownBefore = editor().kitComboBox.getText();
        auto& d = openPrompt();
        d.getTextEditor ("kitName")->setText (c.typed);
        c.answer (d);

        EXPECT_EQ (EditorTest::findDialog ("Save Kit"), nullptr);
        EXPECT_EQ (c.typed.isNotEmpty() && kitFile (c.typed).existsAsFile(), c.saves);
        EXPECT_EQ (editor().currentKitName, c.saves ? c.typed : nameBefore);
        EXPECT_EQ (editor().kitComboBox.getText(), c.saves ? c.typed : shownBefore);
    }
}

TEST_F (KitBrowser, OverwriteAsksFirstAndWritesOnlyWhenConfirmed)
{
    for (const auto* button : { "Cancel", "Overwrite" })
    {
        SCOPED_TRACE (button);
        emptyKitsFolder();
        makeKit ("Groove");
        const auto before = kitFile ("Groove").loadFileAsString();
        const PadSnapshot pads (window.processor);
        saveAs ("Other");                                   // the current kit is now another one
        EditorTest::clickPadlock (*editor().pads[5]);

        auto& prompt = openPrompt();
        prompt.getTextEditor ("kitName")->setText ("Groove");
        EditorTest::clickDialogButton (prompt, "Save");

        auto* confirm = EditorTest::findDialog ("Overwrite Kit");
        ASSERT_NE (confirm, nullptr);
        EXPECT_EQ (lookAndFeel.lastMessage, "A kit named \"Groove\" already exists. Do you want to overwrite it?");
        EXPECT_EQ (lookAndFeel.lastIcon, juce::MessageBoxIconType::WarningIcon);
        EditorTest::clickDialogButton (*confirm, button);

        const bool overwritten = juce::String (button) == "Overwrite";
        EXPECT_EQ (kitFile ("Groove").loadFileAsString() != before, overwritten);
        EXPECT_EQ (editor().currentKitName, overwritten ? "Groove" : "Other");
        EXPECT_EQ (editor().kitComboBox.getText(), overwritten ? "Groove" : "Other (Edited)");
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
        EXPECT_EQ (lookAndFeel.lastMessage, "Are you sure you want to delete \"Groove\"? This cannot be undone.");
        EXPECT_EQ (lookAndFeel.lastIcon, juce::MessageBoxIconType::WarningIcon);
        EditorTest::clickDialogButton (*confirm, button);

        const bool deleted = juce::String (button) == "Delete";
        EXPECT_EQ (kitFile ("Groove").existsAsFile(), ! deleted);
        EXPECT_EQ (editor().currentKitName, deleted ? "untitled kit" : "Groove");
        EXPECT_EQ (editor().kitComboBox.getText(), deleted ? "untitled kit" : "Groove (Edited)");
        EXPECT_EQ (editor().kitComboBox.getNumItems(), deleted ? 0 : 1);
        EXPECT_TRUE (PadSnapshot (window.processor) == pads);
    }
}

TEST_F (KitBrowser, DeleteIgnoresTheUntitledKitAndAKitWithoutAFile)
{
    saveAs ("untitled kit");
    ASSERT_TRUE (kitFile ("untitled kit").existsAsFile());
    editor().deleteKitButton.triggerClick();
    EditorTest::dispatchPendingMessages();
    EXPECT_EQ (EditorTest::findDialog ("Delete Kit"), nullptr);

    saveAs ("Gone");
    kitFile ("Gone").deleteFile();
    editor().deleteKitButton.triggerClick();
    EditorTest::dispatchPendingMessages();
    EXPECT_EQ (EditorTest::findDialog ("Delete Kit"), nullptr);
}

TEST_F (KitBrowser, PickingAKitLoadsItAndAFailedPickPutsBackWhatWasShown)
{
    makeKit ("Groove");                                     // pad 0 locked after the save
    const auto saved = KitFile::read (kitFile ("Groove"));
    ASSERT_TRUE (saved.has_value());
    kitFile ("Broken").replaceWithText ("[\"not an object\"]");
    editor().refreshKitList();
    editor().kitComboBox.setText (editor().shownKitText(), juce::dontSendNotification);

    pick ("Broken");
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_TRUE (editor().kitEdited);
    EXPECT_EQ (editor().noticeLabel.getText(), "Could not load kit");

    pick ("Groove");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_FALSE (editor().kitEdited);
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove");
    EXPECT_FALSE (window.processor.padLocked[0]) << "the kit's own lock flag is back";
    EXPECT_FALSE (editor().pads[0]->isLocked());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (window.processor.samplePaths[(size_t) i], saved->samples[i]);
    EXPECT_EQ (editor().loadLabel.getText(), "Drums");
}

TEST_F (KitBrowser, UnsafeNamesWriteNothingAndSayWhy)
{
    makeKit ("Groove");
    const auto listed = KitsFolder::listKitNames (kits);

    for (const auto* name : { "../escape", "sub/kit", "back\\slash", ".", ".." })
    {
        SCOPED_TRACE (name);
        saveAs (name);
        EXPECT_EQ (KitsFolder::listKitNames (kits), listed);
        EXPECT_EQ (kits.getNumberOfChildFiles (juce::File::findFilesAndDirectories), listed.size());
        EXPECT_FALSE (kits.getParentDirectory().getChildFile ("escape.json").exists());
        EXPECT_TRUE (editor().noticeLabel.isVisible());
        EXPECT_NE (editor().noticeLabel.getText(), "Kit saved");
        EXPECT_EQ (editor().currentKitName, "Groove");
        EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    }
    saveAs (juce::String::repeatedString ("k", 300));
    EXPECT_EQ (editor().noticeLabel.getText(), "Kit name is too long");
}

TEST_F (KitBrowser, FailedWriteIsReportedAndKeepsTheName)
{
    makeKit ("Groove");
    // A non-empty folder where the kit file would go: the write cannot replace it, whoever
    // runs the test (a read-only folder would not stop root).
    kitFile ("Blocked").getChildFile ("inside").create();

    saveAs ("Blocked");

    EXPECT_EQ (editor().noticeLabel.getText(), "Could not save kit");
    EXPECT_EQ (editor().currentKitName, "Groove");
    EXPECT_TRUE (editor().kitEdited);
    EXPECT_EQ (editor().kitComboBox.getText(), "Groove (Edited)");
    EXPECT_TRUE (kitFile ("Blocked").isDirectory());
}

TEST_F (KitBrowser, NewEditorStartsUntitledAndUnmarkedOverTheSamePads)
{
    makeKit ("Groove");
    const PadSnapshot pads (window.processor);
    window.editor.reset();

    auto& fresh = editor();
    EXPECT_EQ (fresh.kitComboBox.getText(), "untitled kit");
    EXPECT_EQ (fresh.currentKitName, "untitled kit");
    EXPECT_FALSE (fresh.kitEdited);
    EXPECT_EQ (fresh.kitComboBox.getNumItems(), 1);
    EXPECT_TRUE (PadSnapshot (window.processor) == pads);
}
