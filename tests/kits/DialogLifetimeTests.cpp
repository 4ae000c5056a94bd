// A dialog or the folder chooser still open when the host closes the window goes with it,
// and no late answer reaches the destroyed editor.

#include "support/EditorTestSupport.h"

namespace
{
    // Searches by name across every top-level window, so a dialog is found whether or not it is
    // attached to the editor.
    bool anyWindowTitled (const juce::String& title)
    {
        for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
            if (juce::TopLevelWindow::getTopLevelWindow (i)->getName() == title)
                return true;
        return false;
    }
}

TEST (DialogLifetime, ClosingTheEditorClosesItsOpenDialog)
{
    TestAudio::TempFolder temp;
    const auto folder = TestAudio::writeSampleFolder (temp / "Drums", 12).folder;

    struct Case { const char* title; const char* how; std::function<void (PluginEditor&)> open; };
    const Case cases[] = {
        { "Save Kit", "the save button's prompt", [] (PluginEditor& e) { e.promptForKitName(); } },
        { "Overwrite Kit", "opened directly", [] (PluginEditor& e) { e.confirmOverwrite ("Groove"); } },
        { "Overwrite Kit", "opened from the prompt's own answer",
          [] (PluginEditor& e)
          {
              // The kit must exist first, so that saving under the same name from the prompt opens
              // the overwrite confirmation instead of saving.
              e.saveKitAs ("Groove");
              e.promptForKitName();
              if (auto* prompt = EditorTest::findDialog ("Save Kit"))
                  EditorTest::clickDialogButton (*prompt, "Save");
          } },
        { "Delete Kit", "the delete button's confirmation", [] (PluginEditor& e) { e.saveKitAs ("Groove"); e.confirmDelete(); } },
        { "Choose Sample Folder", "the load button's chooser", [] (PluginEditor& e) { e.launchFolderChooser(); } },
        { "Locate Sample Folder", "the missing pads' chooser", [] (PluginEditor& e) { e.launchLocateChooser(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.title) + ", " + c.how);
        // Each case gets a new window and editor.
        EditorTest::Window w;
        w.open().loadFolder (folder);
        ASSERT_FALSE (anyWindowTitled (c.title));
        c.open (*w.editor);
        // Messages are pumped so the dialog or chooser has appeared before the check.
        EditorTest::dispatchPendingMessages();
        ASSERT_TRUE (anyWindowTitled (c.title));

        // Only the editor is destroyed, as when a host closes its window; the processor in w lives
        // on.
        w.editor.reset();
        EditorTest::dispatchPendingMessages();
        EXPECT_FALSE (anyWindowTitled (c.title));
        // Closing the editor must leave the processor's loaded folder as it was.
        EXPECT_TRUE (w.processor.folderLoaded);
    }
}
