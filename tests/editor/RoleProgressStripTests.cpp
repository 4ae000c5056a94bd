/*
 * Tests the strip that reports a long analysis. The strip reads a Progress of heard and total
 * samples through the callback it was given, and update() reads it again and decides whether the
 * strip is visible. describe() builds the text, and a snapshot of the bar shows how far it has
 * filled.
 */
#include "editor/RoleProgressStrip.h"

#include <gtest/gtest.h>

TEST (RoleProgressStrip, ShowsOnlyWhileALongAnalysisRuns)
{
    // Captured by reference, so changing now between calls changes what the next update() reads.
    RoleProgressStrip::Progress now;
    RoleProgressStrip strip ([&now] { return now; });
    strip.setBounds (0, 0, 600, RoleProgressStrip::height);

    // The strip shows only while heard is below total, and a total below minimumShown keeps it
    // hidden even with work left.
    const struct { int heard, total; bool shown; } cases[] = {
        { 0, 0, false },                                      // nothing asked for
        { 10, RoleProgressStrip::minimumShown - 1, false },   // over before anyone could read it
        { 0, 12000, true },
        { 11999, 12000, true },
        { 12000, 12000, false },                              // finished
    };
    for (const auto& c : cases)
    {
        now = { c.heard, c.total };
        strip.update();
        EXPECT_EQ (strip.isVisible(), c.shown) << c.heard << " of " << c.total;
    }
}

TEST (RoleProgressStrip, SaysHowManySamplesItListensTo)
{
    // Counts are grouped in threes with commas: 1234567 becomes "1,234,567"; 250 has no comma.
    EXPECT_EQ (RoleProgressStrip::describe (12000), juce::String::fromUTF8 ("Listening to 12,000 samples\xe2\x80\xa6"));
    EXPECT_EQ (RoleProgressStrip::describe (250), juce::String::fromUTF8 ("Listening to 250 samples\xe2\x80\xa6"));
    EXPECT_EQ (RoleProgressStrip::describe (1234567), juce::String::fromUTF8 ("Listening to 1,234,567 samples\xe2\x80\xa6"));
}

TEST (RoleProgressStrip, BarFillsAsSamplesAreHeard)
{
    RoleProgressStrip::Progress now { 0, 1000 };
    RoleProgressStrip strip ([&now] { return now; });
    strip.setBounds (0, 0, 600, RoleProgressStrip::height);
    // Counts pixels brighter than 0.5 along the middle row, starting at x 210 so the text is
    // skipped.
    auto litPixelsOnBar = [&strip]
    {
        const auto image = strip.createComponentSnapshot (strip.getLocalBounds(), true, 1.0f);
        int lit = 0;
        const int y = RoleProgressStrip::height / 2;
        for (int x = 210; x < image.getWidth(); ++x) // right of the text
            lit += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
        return lit;
    };
    strip.update();
    const int empty = litPixelsOnBar();
    now = { 500, 1000 };
    strip.update();
    const int half = litPixelsOnBar();
    EXPECT_EQ (empty, 0);
    // With 500 of 1000 heard, more than 100 pixels of the bar are lit.
    EXPECT_GT (half, 100);
}
