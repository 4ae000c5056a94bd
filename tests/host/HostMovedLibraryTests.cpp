// A moved sample library through the built plug-in: a project saved with the library in one
// place opens silent once it has moved, plays again after "Locate folder…", and saves the new
// place. Every test of this binary runs on a virtual display; this one also needs xdotool.

#include "HostWindow.h"
#include "VstHost.h"
#include "support/MessageLoop.h"
#include "support/SampleLibrary.h"
#include "support/StateBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
/** The plug-in's own state bytes inside what the framework's VST3 hosting saves. */
juce::ValueTree componentState (juce::AudioPluginInstance& instance)
{
    const auto saved = TestState::save (instance);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
    return juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
}

/** Stands in for the desktop's folder dialog (the framework runs zenity when it finds one):
    answers every "choose a folder" with the given folder. run-with-display.sh hides every
    other dialog program from the framework and shows this one (ZORVIK_TEST_DIALOG_BIN). */
void answerFolderDialogsWith (const juce::File& bin, const juce::File& answer)
{
    bin.createDirectory();
    const auto script = bin.getChildFile ("zenity");
    script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' '" + answer.getFullPathName().replace ("'", "'\\''") + "'\n",
                            false, false, "\n"); // a shell script's lines end in LF alone
    script.setExecutePermission (true);
    setenv ("ZORVIK_TEST_DIALOG_BIN", bin.getFullPathName().toRawUTF8(), 1);
    setenv ("PATH", (bin.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {})).toRawUTF8(), 1);
}

float peakOfPad (juce::AudioPluginInstance& instance, int pad)
{
    return VstHost::render (instance, 1024, 256, { { 0, 60 + pad, 127 } }).getMagnitude (0, 0, 1024);
}

TEST (HostMovedLibrary, AProjectWhoseLibraryMovedPlaysAgainAfterLocateFolderAndSavesTheNewPlace)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "run under run-with-display.sh";
    TestAudio::TempFolder scratch ("zorvik-moved");
    SampleLibrary library (scratch / "home/anna/Samples/Drums");

    // The project as a host saved it, with the library in its first place: pad k plays file k.
    std::vector<TestState::Pad> pads;
    for (int k = 0; k < SampleLibrary::numFiles; ++k)
        pads.push_back ({ k == 3, library.file (k).getFullPathName(), library.file (k).getFileNameWithoutExtension() });
    const auto project = TestState::bytes (TestState::tree (library.folder.getFullPathName(), true, pads));

    float pad0Peak = 0.0f, pad11Peak = 0.0f;
    {
        auto first = VstHost::create();
        ASSERT_NE (first, nullptr);
        VstHost::setComponentState (*first, project);
        pad0Peak = peakOfPad (*first, 0);
        pad11Peak = peakOfPad (*first, 11);
        ASSERT_GT (pad0Peak, 0.0f) << "the project plays where the library is";
        ASSERT_GT (pad11Peak, pad0Peak) << "each pad its own file";
    }

    library.moveTo (scratch / "media/anna/Backup/Drums");

    auto instance = VstHost::create();
    ASSERT_NE (instance, nullptr);
    VstHost::setComponentState (*instance, project);
    EXPECT_EQ (peakOfPad (*instance, 0), 0.0f) << "the moved library's pads are silent";

    answerFolderDialogsWith (scratch / "bin", library.folder);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto window = HostWindow::open (editor.get());

    // "Locate folder…", at the right end of the strip under the pad grid.
    ASSERT_TRUE (HostWindow::click (1024 - 68, 746 + 16));
    bool ownDialog = false;
    MessageLoop::runUntil ([&]
    {
        ownDialog = HostWindow::isShowing ("Locate Sample Folder");
        return ownDialog || peakOfPad (*instance, 0) > 0.0f;
    });

    if (ownDialog)
    {
        HostWindow::close (window, editor); // closes the dialog too
        GTEST_SKIP() << "the plug-in chose its own folder dialog before this test could answer it: run this test "
                        "in a process of its own, as ctest does";
    }

    EXPECT_EQ (peakOfPad (*instance, 0), pad0Peak) << "pad 0 plays its own file from the new place";
    EXPECT_EQ (peakOfPad (*instance, 11), pad11Peak) << "and so does pad 11";

    const auto saved = componentState (*instance);
    ASSERT_TRUE (saved.isValid());
    EXPECT_EQ (saved["sampleFolder"].toString(), library.folder.getFullPathName());
    EXPECT_TRUE ((bool) saved["folderLoaded"]);
    ASSERT_EQ (saved.getNumChildren(), SampleLibrary::numFiles);
    for (int k = 0; k < SampleLibrary::numFiles; ++k)
    {
        EXPECT_EQ (saved.getChild (k)["samplePath"].toString(), library.file (k).getFullPathName()) << k;
        EXPECT_EQ ((bool) saved.getChild (k)["locked"], k == 3) << k;
    }

    HostWindow::close (window, editor);
}
}
