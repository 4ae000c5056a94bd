/*
 * Polls a progress source on a 250 ms timer and draws a caption and hairline bar at the window's
 * foot while that work runs. update reads the source, repaints only when a count changed, and sets
 * visibility; paint draws from the last values kept in shown.
 */
#include "RoleProgressStrip.h"

RoleProgressStrip::RoleProgressStrip (std::function<Progress()> progressSource)
    : source (std::move (progressSource))
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    startTimer (250);
}

void RoleProgressStrip::update()
{
    // With no source the counts are zero, and a zero total is below minimumShown, so the strip
    // stays hidden.
    const auto now = source ? source() : Progress {};
    // A total of 150 stays hidden however far along it is; 500 of 500 heard hides it as finished.
    const bool show = now.total >= minimumShown && now.heard < now.total;
    if (now.heard != shown.heard || now.total != shown.total)
    {
        shown = now;
        repaint();
    }
    setVisible (show);
}

juce::String RoleProgressStrip::describe (int total)
{
    // Thousands grouped with commas, as the window writes every count.
    juce::String digits (total), grouped;
    for (int i = 0; i < digits.length(); ++i)
    {
        // For 12000 the digits have length 5, so a comma goes before index 2, since (5 - 2) % 3 ==
        // 0, giving "12,000".
        if (i > 0 && (digits.length() - i) % 3 == 0)
            grouped << ",";
        grouped << digits[i];
    }
    return "Listening to " + grouped + juce::String::fromUTF8 (" samples\xe2\x80\xa6");
}

void RoleProgressStrip::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds();
    g.setColour (juce::Colour (0xff8a8a8a));
    g.setFont (11.0f);
    const int textWidth = 200;
    g.drawText (describe (shown.total), area.withWidth (textWidth), juce::Justification::centredLeft, true);

    // The bar starts 8 px past the 200 px caption and is 2 px high, centred vertically.
    const auto bar = area.withTrimmedLeft (textWidth + 8).withSizeKeepingCentre (area.getWidth() - textWidth - 8, 2);
    g.setColour (juce::Colour (0xff333333));
    g.fillRect (bar);
    g.setColour (juce::Colour (0xff9a9a9a));
    // A zero total would divide by zero, so it draws an empty bar; 300 of 1200 heard fills a
    // quarter.
    const float done = shown.total > 0 ? (float) shown.heard / (float) shown.total : 0.0f;
    g.fillRect (bar.withWidth (juce::roundToInt ((float) bar.getWidth() * done)));
}
