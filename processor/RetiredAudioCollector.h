#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Runs a collection of retired pad audio on the message thread a little after a pad changes.

    When a new sample reaches the audio thread, the one it replaces goes to the hand-over's
    retire queue; something on the message thread must free it, and soon: a replaced sample can
    hold a gigabyte. The owner starts this after each change and stops it once nothing is left
    to collect, so an idle processor runs no timer. Without a message manager (a test or a tool
    with no message loop) start() does nothing and retired audio waits for the next change.
*/
class RetiredAudioCollector : private juce::Timer
{
public:
    static constexpr int intervalMs = 50;

    /** onTick runs on the message thread at each tick while started. */
    explicit RetiredAudioCollector (std::function<void()> onTick);
    ~RetiredAudioCollector() override;

    /** Starts the ticks unless they run already. Any thread but the audio thread. */
    void start();

    /** Stops the ticks. Any thread but the audio thread. */
    void stop();

private:
    void timerCallback() override;

    std::function<void()> onTick;
};
