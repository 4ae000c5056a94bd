#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A thin line at the foot of the window while the library's sounds are being heard in the
    background: "Listening to 12,000 samples…" and a hairline bar that fills as they are heard.

    It asks a progress source on its own timer (four times a second) and hides itself when
    nothing is being heard, or when the work is small enough to be over at once (fewer than
    minimumShown files). It never waits for the analysis. Message thread only. */
class RoleProgressStrip : public juce::Component, private juce::Timer
{
public:
    struct Progress
    {
        int heard = 0, total = 0;
    };

    explicit RoleProgressStrip (std::function<Progress()> source);

    /** Reads the source now, as the timer does. */
    void update();

    /** The strip's text for a number of files: "Listening to 12,000 samples…". */
    static juce::String describe (int total);

    static constexpr int minimumShown = 200;
    static constexpr int height = 14;

    void paint (juce::Graphics& g) override;

private:
    void timerCallback() override { update(); }

    std::function<Progress()> source;
    Progress shown;
};
