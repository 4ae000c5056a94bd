// The plug-in's window through the host: opened and closed again and again while audio
// renders, and closed while one of its dialogs or the folder chooser is open. Needs a display
// (every test of this binary runs under run-with-display.sh). Nothing here waits a fixed time:
// each step polls for what it waits for, with a deadline.

#include "HostKit.h"
#include "HostWindow.h"
#include "VstHost.h"
#include "support/MessageLoop.h"
#include "support/RenderThread.h"

#include <gtest/gtest.h>

namespace
{
// An instance with a loud kit, rendered by a thread of its own as a host's audio thread does.
class RenderingInstance
{
public:
    explicit RenderingInstance (const juce::MemoryBlock& state) : instance (VstHost::create (48000.0, 256))
    {
        if (instance == nullptr)
            return;

        VstHost::setComponentState (*instance, state);
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
        audio = std::make_unique<RenderThread> ([this] { instance->processBlock (buffer, midi); });
    }

    /** Ends the audio thread: after this, the test may call processBlock itself. */
    void stopRendering() { audio.reset(); }

    long blocksRendered() const { return audio != nullptr ? audio->blocksRendered() : 0; }

    std::unique_ptr<juce::AudioPluginInstance> instance;

private:
    juce::AudioBuffer<float> buffer { 2, 256 };
    juce::MidiBuffer midi;
    std::unique_ptr<RenderThread> audio;
};

TEST (HostEditor, OpensAndClosesRepeatedlyWhileAudioRenders)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "run under run-with-display.sh";
    HostKit kit;
    RenderingInstance plugin (kit.loudState());
    ASSERT_NE (plugin.instance, nullptr);

    for (int round = 0; round < 12; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.instance->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1088);
        EXPECT_EQ (editor->getHeight(), 800);
        auto window = HostWindow::open (editor.get());
        HostWindow::close (window, editor);
    }

    EXPECT_GT (plugin.blocksRendered(), 0);
}

// The plug-in draws its own windows, so the test reaches its controls as a user would: with
// the pointer, at their places in the loaded look.
TEST (HostEditor, ClosingWithADialogOrTheFolderChooserOpenIsSafe)
{
    HostKit kit;
    RenderingInstance plugin (kit.loudState());
    ASSERT_NE (plugin.instance, nullptr);

    struct Control { const char* title; int x, y; };
    for (auto control : { Control { "Save Kit", 744 + 12, 32 + 12 }, Control { "Choose Sample Folder", 64 + 16, 176 + 16 } })
    {
        for (int round = 0; round < 3; ++round)
        {
            SCOPED_TRACE (juce::String (control.title) + ", round " + juce::String (round));
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            auto window = HostWindow::open (editor.get());

            ASSERT_TRUE (HostWindow::click (control.x, control.y));
            EXPECT_TRUE (MessageLoop::runUntil ([&] { return HostWindow::isShowing (control.title); })) << "the click opened " << control.title;

            HostWindow::close (window, editor);
            EXPECT_TRUE (MessageLoop::runUntil ([&] { return ! HostWindow::isShowing (control.title); }))
                << "closing the plug-in's window closes " << control.title;
        }
    }

    // The plug-in is still whole: it renders and opens again.
    plugin.stopRendering();
    auto out = VstHost::render (*plugin.instance, 512, 256, { { 0, 61, 127 } });
    EXPECT_GT (out.getMagnitude (0, 512), 0.0f);
    std::unique_ptr<juce::AudioProcessorEditor> again (plugin.instance->createEditorIfNeeded());
    EXPECT_NE (again, nullptr);
}
}
