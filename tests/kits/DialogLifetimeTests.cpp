// A dialog or the folder chooser still open when the host closes the window goes with it,
// and no late answer reaches the destroyed editor.

#include "editor/EditorTestSupport.h"

namespace
{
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
    const auto folder = EditorTest::writeSampleFolder (temp, "Drums", 12);

    struct Case { const char* title; std::function<void (PluginEditor&)> open; };
    const Case cases[] = {
        { "Save Kit", [] (PluginEditor& e) { e.promptForKitName(); } },
        { "Overwrite Kit", [] (PluginEditor& e) { e.confirmOverwrite ("Groove"); } },
        { "Delete Kit", [] (PluginEditor& e) { e.saveKitAs ("Groove"); e.confirmDelete(); } },
        { "Choose Sample Folder", [] (PluginEditor& e) { e.launchFolderChooser(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        EditorTest::Window w;
        w.open().loadFolder (folder);
        ASSERT_FALSE (anyWindowTitled (c.title));
        c.open (*w.editor);
        EditorTest::dispatchPendingMessages();
        ASSERT_TRUE (anyWindowTitled (c.title));

        w.editor.reset();
        EditorTest::dispatchPendingMessages();
        EXPECT_FALSE (anyWindowTitled (c.title));
        EXPECT_TRUE (w.processor.folderLoaded);
    }
}
