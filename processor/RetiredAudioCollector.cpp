/*
 * Wraps a juce::Timer that calls the given callback every intervalMs while it is started.
 */
#include "RetiredAudioCollector.h"

RetiredAudioCollector::RetiredAudioCollector (std::function<void()> tick) : onTick (std::move (tick)) {}

RetiredAudioCollector::~RetiredAudioCollector()
{
    // Stops the timer here, before the onTick member is destroyed, so no tick can reach it.
    stopTimer();
}

void RetiredAudioCollector::start()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return;

    // Restarting a running timer would reset its countdown, so repeated changes could postpone the
    // tick.
    if (! isTimerRunning())
        startTimer (intervalMs);
}

void RetiredAudioCollector::stop()
{
    stopTimer();
}

void RetiredAudioCollector::timerCallback()
{
    onTick();
}
