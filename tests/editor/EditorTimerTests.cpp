/*
 * Checks the editor's timer work. A tile flashes once when its pad's hit counter has changed since
 * the last tick, and hits made before the window opened flash nothing. The notice and status lines
 * hide after a set number of ticks, and a new show restarts the count. endFlashes calls each
 * tile's timerCallback to end its flash at once.
 */
#include "support/EditorTestSupport.h"

namespace
{
    std::vector<int> hitFlashing (PluginEditor& e)
    {
        std::vector<int> pads;
        for (size_t i = 0; i < e.pads.size(); ++i)
            if (e.pads[i]->isHitFlashing())
                pads.push_back ((int) i);
        return pads;
    }

    void endFlashes (PluginEditor& e)
    {
        for (auto& tile : e.pads)
            tile->timerCallback();
    }
}

TEST (EditorTimer, ChangedHitCounterFlashesItsTileOnce)
{
    EditorTest::Window w;
    auto& e = w.open();

    // Five hits within one tick still give a single flash: a change in the counter is what counts,
    // not how many hits there were.
    for (int i = 0; i < 5; ++i)
        w.processor.triggerPad (2, 1.0f);
    w.ticks (1);
    EXPECT_EQ (hitFlashing (e), std::vector<int> { 2 });

    endFlashes (e);
    w.ticks (1);
    EXPECT_TRUE (hitFlashing (e).empty()) << "an unchanged counter flashes nothing";
}

TEST (EditorTimer, NewEditorFlashesOnlyHitsAfterItOpened)
{
    EditorTest::Window w;
    w.processor.triggerPad (0, 1.0f);
    w.processor.triggerPad (9, 0.5f);
    auto& e = w.open();
    w.ticks (1);
    EXPECT_TRUE (hitFlashing (e).empty()) << "a reopened window does not flash every pad ever hit";

    w.processor.triggerPad (9, 0.5f);
    w.ticks (1);
    EXPECT_EQ (hitFlashing (e), std::vector<int> { 9 });
}

TEST (EditorTimer, TransientLinesHideAfterTheirTicksAndRestartOnANewShow)
{
    struct Case
    {
        const char* name;
        int ticksShown;
        std::function<void (PluginEditor&)> show;
        // A pointer to member, so one loop can check either label.
        juce::Label PluginEditor::* label;
    };
    const Case cases[] = {
        { "notice", 30, [] (PluginEditor& e) { e.showNotice ("Kit saved"); }, &PluginEditor::noticeLabel },
        { "status", 90, [] (PluginEditor& e) { e.showSampleCount (4); }, &PluginEditor::statusLabel },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EditorTest::Window w;
        auto& e = w.open();
        auto& label = e.*c.label;

        c.show (e);
        // The notice lasts 30 ticks and the status 90: the label is visible after ticksShown - 1
        // ticks and hidden after one more.
        w.ticks (c.ticksShown - 1);
        EXPECT_TRUE (label.isVisible());
        w.ticks (1);
        EXPECT_FALSE (label.isVisible());

        c.show (e);
        w.ticks (20);
        // The second show comes 20 ticks into the first, so the label's hiding must count from
        // here.
        c.show (e);
        w.ticks (c.ticksShown - 1);
        EXPECT_TRUE (label.isVisible()) << "a new show restarts the count";
        w.ticks (1);
        EXPECT_FALSE (label.isVisible());
    }
}
