/*
 * Keeps a window's title in step with the audio device. On construction and on each change message
 * from the device manager, it sets the app name when an open device has active outputs. Otherwise
 * it sets the warning title.
 */
#include "NoAudioOutputNotice.h"

NoAudioOutputNotice::NoAudioOutputNotice (juce::AudioDeviceManager& d, juce::Component& w, const juce::String& name)
    : devices (d), window (&w), appName (name)
{
    devices.addChangeListener (this);
    update();
}

NoAudioOutputNotice::~NoAudioOutputNotice()
{
    devices.removeChangeListener (this);
}

juce::String NoAudioOutputNotice::titleWithoutOutput (const juce::String& name)
{
    return name + juce::String::fromUTF8 (" \xe2\x80\x94 ") + "No audio output: choose a device under Options";
}

void NoAudioOutputNotice::changeListenerCallback (juce::ChangeBroadcaster*)
{
    update();
}

void NoAudioOutputNotice::update()
{
    // The SafePointer turns null once the window is deleted, so later change messages do nothing.
    if (window == nullptr)
        return;

    auto* device = devices.getCurrentAudioDevice();
    // An open device with no output channel enabled also counts as having no output.
    const bool playing = device != nullptr && device->isOpen() && device->getActiveOutputChannels().countNumberOfSetBits() > 0;
    window->setName (playing ? appName : titleWithoutOutput (appName));
}
