/*
 * Support for editor tests. A global gtest environment points config and home at a fresh folder
 * and starts JUCE's GUI side before any test, then undoes both afterwards. Helpers build mouse
 * events, find alert windows by title, click their buttons, press a tile's padlock and read
 * snapshot pixels. Only a dialog click then dispatches pending messages, so that the dialog's
 * callback runs before the helper returns.
 */
#include "EditorTestSupport.h"

#include "MessageLoop.h"

#include <cstdlib>

namespace
{
    class GuiEnvironment : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            config = TestAudio::makeUniqueFolder ("zorvik-config");
            // Both variables are set before the GUI initialiser runs, so anything that reads them
            // during start-up already sees the temporary folder.
            setenv ("XDG_CONFIG_HOME", config.getFullPathName().toRawUTF8(), 1);
            setenv ("HOME", config.getFullPathName().toRawUTF8(), 1);
            gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
        }

        void TearDown() override
        {
            // The GUI side is shut down before its config folder is deleted.
            gui.reset();
            config.deleteRecursively();
        }

    private:
        juce::File config;
        std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    };

    // gtest owns the registered environment and calls SetUp before the first test.
    [[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment (new GuiEnvironment);
}

void EditorTest::dispatchPendingMessages()
{
    MessageLoop::dispatchPending();
}

juce::MouseEvent EditorTest::mouseEventAt (juce::Component& component, juce::Point<int> position, juce::ModifierKeys buttons)
{
    const auto now = juce::Time::getCurrentTime();
    const auto at = position.toFloat();
    // The press is at the same point as its mouse-down position, with click count 1 and no drag.
    // The component is both the originator and the event component.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, buttons,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, at, now, 1, false);
}

juce::AlertWindow* EditorTest::findDialog (const juce::String& title)
{
    // Only alert windows are considered, and the first one whose name matches is returned.
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (auto* window = dynamic_cast<juce::AlertWindow*> (juce::TopLevelWindow::getTopLevelWindow (i)))
            if (window->getName() == title)
                return window;
    return nullptr;
}

void EditorTest::clickDialogButton (juce::AlertWindow& dialog, const juce::String& buttonText)
{
    for (auto* child : dialog.getChildren())
        if (auto* button = dynamic_cast<juce::Button*> (child))
            if (button->getButtonText() == buttonText)
            {
                // triggerClick acts asynchronously, so dispatching afterwards lets the click and
                // the dialog's callback happen before this returns.
                button->triggerClick();
                dispatchPendingMessages();
                return;
            }
    // This is a non-fatal failure, so the calling test keeps running.
    ADD_FAILURE() << "no button \"" << buttonText << "\" in dialog " << dialog.getName();
}

void EditorTest::clickPadlock (PadComponent& tile)
{
    // The point is the middle of the padlock, which sits inside the margin at the tile's top-right
    // corner.
    const juce::Point<int> middle { tile.getWidth() - PadComponent::margin - PadComponent::padlockWidth / 2,
                                    PadComponent::margin + PadComponent::padlockHeight / 2 };
    // mouseDown is called directly, without the desktop routing the event.
    tile.mouseDown (mouseEventAt (tile, middle));
}

juce::Colour EditorTest::pixelAt (juce::Component& component, int x, int y)
{
    // The snapshot re-renders the component and its children at scale 1, so x and y are in
    // component pixels.
    return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f).getPixelAt (x, y);
}
