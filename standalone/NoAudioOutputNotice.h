#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_gui_basics/juce_gui_basics.h>

/** Says in the standalone window's title bar, beside its Options button, when no audio device
    is open: without one the pads light up when clicked but nothing sounds, and only the
    settings dialog would otherwise hint why. The title goes back to the app's name as soon as
    a device opens. Message thread only: it follows the device manager's change messages. */
class NoAudioOutputNotice : private juce::ChangeListener
{
public:
    NoAudioOutputNotice (juce::AudioDeviceManager& devices, juce::Component& window, const juce::String& appName);
    ~NoAudioOutputNotice() override;

    /** The window's title while no device is open. */
    static juce::String titleWithoutOutput (const juce::String& appName);

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void update();

    juce::AudioDeviceManager& devices;
    juce::Component::SafePointer<juce::Component> window;
    const juce::String appName;
};
