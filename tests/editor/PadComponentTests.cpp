/*
 * Tests the pad tile by calling its mouse, lock, flash and timer methods directly, with no
 * display. Each Tile fixture builds a PadComponent from seven separate solid images, so a test can
 * tell which picture currentFrame() returned. The fixture also counts onTrigger calls and records
 * every onLockChanged value. A fresh Tile per case keeps lock state, flash flags and counters from
 * leaking between cases.
 */
#include "support/EditorTestSupport.h"

namespace
{
    // Each call makes a new 4x4 ARGB image filled with one colour, so no two pictures share an
    // image.
    juce::Image solid (juce::uint32 argb)
    {
        juce::Image image (juce::Image::ARGB, 4, 4, true);
        image.clear (image.getBounds(), juce::Colour (argb));
        return image;
    }

    // One image for each picture role the tile takes, in constructor order; tests compare
    // currentFrame() against these members.
    struct Pictures
    {
        juce::Image pad = solid (0xff000001), change = solid (0xff000002), locked = solid (0xff000003),
                    lockedHit = solid (0xff000004), unlockedHit = solid (0xff000005),
                    unlockedIcon = solid (0xff000006), lockedIcon = solid (0xff000007);
    };

    struct Tile
    {
        // Declared before tile because members are built in declaration order, and tile is built
        // from these images.
        Pictures pictures;
        PadComponent tile { pictures.pad, pictures.change, pictures.locked, pictures.lockedHit,
                            pictures.unlockedHit, pictures.unlockedIcon, pictures.lockedIcon, "C#" };
        int triggers = 0;
        std::vector<bool> lockReports;

        Tile()
        {
            // The padlock coordinates used below assume this 192x192 size.
            tile.setBounds (0, 0, 192, 192);
            tile.onTrigger = [this] { ++triggers; };
            tile.onLockChanged = [this] (bool locked) { lockReports.push_back (locked); };
        }
    };
}

// Every point is tried with each of three buttons: on the padlock, the tile locks, does not play,
// and reports true once; elsewhere it plays once and never locks.
TEST (PadTile, PadlockEdgesDecideBetweenLockAndPlayForEveryMouseButton)
{
    // From the cases, the padlock covers x 153 to 175 and y 16 to 47 inclusive: 152 and 176 fall
    // outside, and so do 15 and 48.
    struct Case { int x, y; bool onPadlock; };
    // Corners just inside, then one pixel past each of the four edges.
    const Case cases[] = { { 153, 16, true }, { 175, 47, true }, { 176, 20, false }, { 152, 30, false },
                           { 160, 48, false }, { 160, 15, false } };
    const juce::ModifierKeys buttons[] = { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                                           juce::ModifierKeys::middleButtonModifier };

    for (const auto& c : cases)
        for (const auto& button : buttons)
        {
            Tile t;
            t.tile.mouseDown (EditorTest::mouseEventAt (t.tile, { c.x, c.y }, button));
            SCOPED_TRACE (juce::String (c.x) + "," + juce::String (c.y) + " button " + juce::String (button.getRawFlags()));
            EXPECT_EQ (t.tile.isLocked(), c.onPadlock);
            EXPECT_EQ (t.triggers, c.onPadlock ? 0 : 1);
            EXPECT_EQ (t.lockReports, c.onPadlock ? std::vector<bool> { true } : std::vector<bool> {});
        }
}

// Each padlock click flips the lock, so three clicks report true, false, true and leave the tile
// locked, with no trigger along the way.
TEST (PadTile, EachPadlockClickReportsTheStateTheTileNowShows)
{
    Tile t;
    for (int i = 0; i < 3; ++i)
        EditorTest::clickPadlock (t.tile);
    EXPECT_EQ (t.lockReports, (std::vector<bool> { true, false, true }));
    EXPECT_TRUE (t.tile.isLocked());
    EXPECT_EQ (t.triggers, 0);
}

TEST (PadTile, FrameFollowsLockAndFlashFlags)
{
    // frame is a pointer to a Pictures member, so the expected image is taken from each new Tile's
    // own pictures.
    struct Case { bool locked; bool hit; bool change; juce::Image Pictures::* frame; };
    // On an unlocked tile the change frame beats the hit frame, which beats the plain pad. On a
    // locked tile the change flag is ignored, so the hit decides between lockedHit and locked.
    const Case cases[] = {
        { false, false, false, &Pictures::pad },
        { false, true,  false, &Pictures::unlockedHit },
        { false, false, true,  &Pictures::change },
        { false, true,  true,  &Pictures::change },      // the re-deal frame wins on an unlocked tile
        { true,  false, false, &Pictures::locked },
        { true,  true,  false, &Pictures::lockedHit },
        { true,  false, true,  &Pictures::locked },      // a locked tile never shows the re-deal frame
        { true,  true,  true,  &Pictures::lockedHit },
    };

    for (const auto& c : cases)
    {
        Tile t;
        t.tile.setLocked (c.locked);
        if (c.hit)
            t.tile.flashHit();
        if (c.change)
            t.tile.flashChange();
        SCOPED_TRACE (testing::Message() << c.locked << c.hit << c.change);
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.*c.frame);
    }
}

// Names are cut to their first eight characters with nothing appended: "Snare Bright" becomes
// "Snare Br", an eight-letter name stays whole, and an empty name stays empty.
TEST (PadTile, SampleNameIsCutAtEightCharactersWithoutMark)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Snare Bright", "Snare Br" }, { "Kick", "Kick" }, { "Tambouri", "Tambouri" }, { "", "" },
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ (PadComponent::shownSampleName (name), juce::String (shown));
}

// The tooltip is the file name, a newline, then the parent folder; a file at the root gives "/" as
// its folder, and an empty path gives an empty tooltip.
TEST (PadTile, TooltipNamesTheWholeFileAndItsFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        { "/samples/Kicks/Kick Deep Sub 3.wav", "Kick Deep Sub 3.wav\n/samples/Kicks" },
        { "/Kick.wav", "Kick.wav\n/" },
        { "", "" },
    };
    for (const auto& [path, tooltip] : cases)
    {
        Tile t;
        t.tile.setSamplePath (path);
        EXPECT_EQ (t.tile.getTooltip(), juce::String (tooltip)) << path;
    }
}

TEST (PadTile, LockedTileDrawsItsTextGreenAndUnlockedWhite)
{
    // Pictures fully transparent, so only the text marks the snapshot.
    const juce::Image none (juce::Image::ARGB, 4, 4, true);
    PadComponent tile (none, none, none, none, none, none, none, "C#");
    tile.setBounds (0, 0, 192, 192);
    tile.setSampleName ("MMMMMMMMMMMM");

    // Finds the most opaque pixel inside x 40 to 151 and y 80 to 111, where the twelve wide
    // letters are drawn.
    auto brightest = [&tile]
    {
        const auto image = tile.createComponentSnapshot (tile.getLocalBounds(), true, 1.0f);
        juce::Colour best;
        for (int y = 80; y < 112; ++y)
            for (int x = 40; x < 152; ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);
        return best;
    };

    // The alpha is forced to 255 so that only the colour is compared, whatever the opacity of the
    // pixel found.
    EXPECT_EQ (brightest().withAlpha ((juce::uint8) 255), juce::Colours::white);
    tile.setLocked (true);
    EXPECT_EQ (brightest().withAlpha ((juce::uint8) 255), juce::Colour (0xff6bfe4b));
}

// A hit flash runs on a 120 ms period and a change flash on a 500 ms period; each timerCallback
// ends at most one flash.
TEST (PadTile, FlashSequencesFollowTheirTimerRules)
{
    {
        SCOPED_TRACE ("a lone hit lasts one 120 ms period");
        Tile t;
        t.tile.flashHit();
        EXPECT_EQ (t.tile.getTimerInterval(), 120);
        t.tile.timerCallback();
        EXPECT_FALSE (t.tile.isHitFlashing());
        EXPECT_FALSE (t.tile.isTimerRunning());
    }
    {
        // The hit switches the period to 120 ms; the first tick ends the change, leaving the hit
        // frame, and the second tick ends the hit and stops the timer.
        SCOPED_TRACE ("a hit during a re-deal: the re-deal ends first, the hit one period later");
        Tile t;
        t.tile.flashChange();
        EXPECT_EQ (t.tile.getTimerInterval(), 500);
        t.tile.flashHit();
        EXPECT_EQ (t.tile.getTimerInterval(), 120);
        t.tile.timerCallback();
        EXPECT_FALSE (t.tile.isChangeFlashing());
        EXPECT_TRUE (t.tile.isHitFlashing());
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.unlockedHit);
        t.tile.timerCallback();
        EXPECT_FALSE (t.tile.isHitFlashing());
        EXPECT_FALSE (t.tile.isTimerRunning());
    }
    {
        // The change sets the period back to 500 ms and covers the hit frame; the first tick ends
        // the change, the hit shows with the timer still running, and the second tick returns to
        // the pad.
        SCOPED_TRACE ("a re-deal during a hit takes over the frame and the period");
        Tile t;
        t.tile.flashHit();
        t.tile.flashChange();
        EXPECT_EQ (t.tile.getTimerInterval(), 500);
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.change);
        t.tile.timerCallback();
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.unlockedHit);
        EXPECT_TRUE (t.tile.isTimerRunning());
        t.tile.timerCallback();
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.pad);
    }
    {
        // The locked frame shows at once, but the change flag still stays set until the next tick
        // clears it.
        SCOPED_TRACE ("locking during a re-deal shows the locked frame at once");
        Tile t;
        t.tile.flashChange();
        t.tile.setLocked (true);
        EXPECT_TRUE (t.tile.currentFrame() == t.pictures.locked);
        EXPECT_TRUE (t.tile.isChangeFlashing());
        t.tile.timerCallback();
        EXPECT_FALSE (t.tile.isChangeFlashing());
    }
}
