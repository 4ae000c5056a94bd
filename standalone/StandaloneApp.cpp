// The standalone app: the framework's plug-in window (StandaloneFilterWindow) as the framework's
// own standalone application makes it, plus the title-bar notice when no audio device is open.

#include "StandaloneApp.h"

#include "NoAudioOutputNotice.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
// Created through juce_CreateApplication. It owns the settings, the plug-in window and the
// no-output notice.
class StandaloneApp : public juce::JUCEApplication
{
public:
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.folderName = "~/.config"; // ~/.config/Zorvik.settings, where it has always been
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    // Every launch runs as its own instance, so anotherInstanceStarted has nothing to do.
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
       #ifdef JucePlugin_PreferredChannelConfigurations
        // When the build defines channel configurations, they limit the inputs and outputs the
        // window offers; otherwise the array is left empty.
        juce::StandalonePluginHolder::PluginInOuts channels[] = { JucePlugin_PreferredChannelConfigurations };
        const juce::Array<juce::StandalonePluginHolder::PluginInOuts> constrainTo (channels, juce::numElementsInArray (channels));
       #else
        const juce::Array<juce::StandalonePluginHolder::PluginInOuts> constrainTo;
       #endif
        // false leaves the user settings owned by appProperties, which saves them in shutdown.
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (
            getApplicationName(),
            juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
            appProperties.getUserSettings(), false, juce::String(), nullptr, constrainTo);
        // Made before the window shows, so the first visible title already reflects the device
        // state.
        noOutputNotice = std::make_unique<NoAudioOutputNotice> (mainWindow->getDeviceManager(), *mainWindow, getApplicationName());
        mainWindow->setVisible (true);
    }

    void shutdown() override
    {
        // The notice goes first: it removes its listener from the window's device manager in its
        // destructor.
        noOutputNotice = nullptr;
        mainWindow = nullptr;
        // Saved last, after the window has been destroyed.
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        // The plug-in's state is saved before any dialog is closed.
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        // When dialogs were open, the quit is retried after 100 ms so they can close first, and
        // this repeats until none remain.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, []
            {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
    std::unique_ptr<NoAudioOutputNotice> noOutputNotice;
};
}

juce::JUCEApplicationBase* juce_CreateApplication() { return new StandaloneApp(); }
