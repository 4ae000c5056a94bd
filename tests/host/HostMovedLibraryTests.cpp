// A moved sample library through the built plug-in: a project saved with the library in one
// place opens silent once it has moved, plays again after "Locate folder…", and saves the new
// place. Needs a display (the test command runs this binary under xvfb-run) and xdotool.

#include "HostWindow.h"
#include "VstHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
constexpr int frames = 4000;
float levelOf (int k) { return 0.05f * (float) (k + 1); }

juce::File writeConstant (const juce::File& file, float value)
{
    file.getParentDirectory().createDirectory();
    juce::AudioBuffer<float> audio (1, frames);
    for (int f = 0; f < frames; ++f)
        audio.setSample (0, f, value);

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), 44100.0, 1, 32, {}, 0));
    writer->writeFromAudioSampleBuffer (audio, 0, frames);
    return file;
}

/** The plug-in's own state bytes inside what the framework's VST3 hosting saves. */
juce::ValueTree componentState (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
        return {};

    juce::MemoryBlock bytes;
    bytes.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
    return juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
}

struct ScratchFolder
{
    juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zorvik-moved", "", false);
    ~ScratchFolder() { folder.deleteRecursively(); }
};

/** Stands in for the desktop's folder dialog (the framework runs zenity when it finds one):
    answers every "choose a folder" with the given folder. */
class FolderDialogAnswer
{
public:
    FolderDialogAnswer (const juce::File& scratch, const juce::File& answer)
    {
        const auto bin = scratch.getChildFile ("bin");
        bin.createDirectory();
        const auto script = bin.getChildFile ("zenity");
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n' '" + answer.getFullPathName().replace ("'", "'\\''") + "'\n",
                                false, false, "\n"); // a shell script's lines end in LF alone
        script.setExecutePermission (true);
        setenv ("PATH", (bin.getFullPathName() + ":" + juce::SystemStats::getEnvironmentVariable ("PATH", {})).toRawUTF8(), 1);
    }
};

float peakOfPad (juce::AudioPluginInstance& instance, int pad)
{
    return VstHost::render (instance, 1024, 256, { { 0, 60 + pad, 127 } }).getMagnitude (0, 0, 1024);
}

TEST (HostMovedLibrary, AProjectWhoseLibraryMovedPlaysAgainAfterLocateFolderAndSavesTheNewPlace)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "run under xvfb-run";
    const ScratchFolder scratchFolder;
    const auto& scratch = scratchFolder.folder;
    const auto oldPlace = scratch.getChildFile ("home/anna/Samples/Drums");
    const auto newPlace = scratch.getChildFile ("media/anna/Backup/Drums");

    // The project as a host saved it, with the library in its first place.
    juce::ValueTree tree ("PELLOWICK", { { "sampleFolder", oldPlace.getFullPathName() }, { "folderLoaded", true } });
    for (int k = 0; k < 12; ++k)
    {
        const auto file = writeConstant (oldPlace.getChildFile ((k < 6 ? "Kicks/Kick " : "Snares/Snare ") + juce::String (k) + ".wav"), levelOf (k));
        tree.appendChild (juce::ValueTree ("PAD", { { "locked", k == 3 }, { "samplePath", file.getFullPathName() },
                                                    { "sampleName", file.getFileNameWithoutExtension() } }), nullptr);
    }
    juce::MemoryOutputStream project;
    tree.writeToStream (project);

    float pad0Peak = 0.0f, pad11Peak = 0.0f;
    {
        auto first = VstHost::create();
        ASSERT_NE (first, nullptr);
        VstHost::setComponentState (*first, project.getMemoryBlock());
        pad0Peak = peakOfPad (*first, 0);
        pad11Peak = peakOfPad (*first, 11);
        ASSERT_GT (pad0Peak, 0.0f) << "the project plays where the library is";
        ASSERT_GT (pad11Peak, pad0Peak) << "each pad its own file";
    }

    newPlace.getParentDirectory().createDirectory();
    ASSERT_TRUE (oldPlace.moveFileTo (newPlace));

    auto instance = VstHost::create();
    ASSERT_NE (instance, nullptr);
    VstHost::setComponentState (*instance, project.getMemoryBlock());
    EXPECT_EQ (peakOfPad (*instance, 0), 0.0f) << "the moved library's pads are silent";

    FolderDialogAnswer answer (scratch, newPlace);
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    auto window = HostWindow::open (editor.get());

    // "Locate folder…", at the right end of the strip under the pad grid.
    ASSERT_TRUE (HostWindow::click (1024 - 68, 746 + 16));

    if (HostWindow::isShowing ("Locate Sample Folder"))
    {
        window->removeChildComponent (editor.get());
        editor.reset(); // closes the dialog
        GTEST_SKIP() << "the plug-in chose its own folder dialog before this test could answer it: run this test "
                        "in a process of its own, as ctest does";
    }

    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (peakOfPad (*instance, 0) == 0.0f && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    EXPECT_EQ (peakOfPad (*instance, 0), pad0Peak) << "pad 0 plays its own file from the new place";
    EXPECT_EQ (peakOfPad (*instance, 11), pad11Peak) << "and so does pad 11";

    const auto saved = componentState (*instance);
    ASSERT_TRUE (saved.isValid());
    EXPECT_EQ (saved["sampleFolder"].toString(), newPlace.getFullPathName());
    EXPECT_TRUE ((bool) saved["folderLoaded"]);
    ASSERT_EQ (saved.getNumChildren(), 12);
    for (int k = 0; k < 12; ++k)
    {
        const auto pad = saved.getChild (k);
        EXPECT_EQ (pad["samplePath"].toString(),
                   newPlace.getChildFile ((k < 6 ? "Kicks/Kick " : "Snares/Snare ") + juce::String (k) + ".wav").getFullPathName()) << k;
        EXPECT_EQ ((bool) pad["locked"], k == 3) << k;
    }

    window->removeChildComponent (editor.get());
    editor.reset();
    window.reset();
}
}
