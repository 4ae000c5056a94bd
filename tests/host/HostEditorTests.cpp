// The plug-in's window through the host: opened and closed again and again while audio
// renders, and closed while one of its dialogs or the folder chooser is open. Needs a display
// (the test command runs this binary under xvfb-run).

#include "HostKit.h"
#include "HostWindow.h"
#include "VstHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
class RenderingInstance
{
public:
    explicit RenderingInstance (const juce::MemoryBlock& state) : instance (VstHost::create (48000.0, 256))
    {
        if (instance == nullptr)
            return;
        VstHost::setComponentState (*instance, state);
        audio = std::thread ([this] {
            juce::AudioBuffer<float> buffer (2, 256);
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 17);
            while (! stop.load())
            {
                instance->processBlock (buffer, midi);
                blocks.fetch_add (1);
            }
        });
    }

    ~RenderingInstance()
    {
        stop.store (true);
        if (audio.joinable())
            audio.join();
    }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> stop { false };
    std::thread audio;
};

TEST (HostEditor, OpensAndClosesRepeatedlyWhileAudioRenders)
{
    ASSERT_TRUE (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isNotEmpty()) << "run under xvfb-run";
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
        window->removeChildComponent (editor.get());
        editor.reset();
        window.reset();
    }

    EXPECT_GT (plugin.blocks.load(), 0);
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
            std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.instance->createEditorIfNeeded());
            ASSERT_NE (editor, nullptr);
            auto window = HostWindow::open (editor.get());

            ASSERT_TRUE (HostWindow::click (control.x, control.y));
            EXPECT_TRUE (HostWindow::isShowing (control.title)) << "the click opened " << control.title;

            window->removeChildComponent (editor.get());
            editor.reset();
            window.reset();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
            EXPECT_FALSE (HostWindow::isShowing (control.title)) << "closing the plug-in's window closes " << control.title;
        }
    }

    // The plug-in is still whole: it renders and opens again.
    auto out = VstHost::render (*plugin.instance, 512, 256, { { 0, 61, 127 } });
    EXPECT_TRUE (std::isfinite (out.getSample (0, 10)));
    std::unique_ptr<juce::AudioProcessorEditor> again (plugin.instance->createEditorIfNeeded());
    EXPECT_NE (again, nullptr);
}
}
