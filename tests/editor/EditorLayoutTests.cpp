/*
 * Checks the editor's fixed layout in its two looks: a new processor shows only the welcome parts,
 * and a loaded folder shows the header, the left column and twelve tiles at set bounds. The two
 * helper lists let each test assert one look's visibility in bulk, and anyBrightPixel scans a
 * snapshot so that logoArea and tile edges can be checked for drawn content. Further tests cover
 * the logo redrawn whole on the switch of look, the tile tooltips, the load caption when the
 * stored folder has gone, the Lock All display, and the sizes of the pictures.
 */
#include "support/EditorTestSupport.h"

namespace
{
    using Components = std::vector<juce::Component*>;

    // Components of the loaded look only: each is hidden in the welcome look and shown once a
    // folder is loaded.
    Components headerAndColumn (PluginEditor& e)
    {
        return { &e.randomizeButton, &e.randomizeLabel, &e.lockAllButton, &e.lockAllLabel, &e.loadButton,
                 &e.loadLabel, &e.titleLabel, &e.headerInfoLabel, &e.kitComboBox, &e.saveKitButton, &e.deleteKitButton };
    }

    // The welcome look's own parts, the opposite set to headerAndColumn.
    Components welcomeParts (PluginEditor& e)
    {
        return { &e.dropZoneButton, &e.welcomeLabel, &e.subfoldersLabel, &e.formatsLabel };
    }

    // Walks the area row by row and stops at the first pixel with brightness above 0.8. An empty
    // area runs neither loop and returns false.
    bool anyBrightPixel (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.8f)
                    return true;
        return false;
    }

    // Window coordinates of the logo, 40 by 24, the same size that
    // EveryPictureDecodesAtItsDrawnSize expects of the logo picture.
    const juce::Rectangle<int> logoArea { 984, 32, 40, 24 };
}

TEST (EditorWindow, NewProcessorOpensTheWelcomeLookAndNothingElse)
{
    EditorTest::Window w;
    auto& e = w.open();

    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 1088, 800));
    EXPECT_FALSE (e.isResizable());

    for (auto* c : welcomeParts (e))
        EXPECT_TRUE (c->isVisible()) << c->getName();
    for (auto* c : headerAndColumn (e))
        EXPECT_FALSE (c->isVisible());
    for (auto& tile : e.pads)
        EXPECT_FALSE (tile->isVisible());
    EXPECT_FALSE (e.noticeLabel.isVisible());

    // The drop zone is centred: (1088 - 400) / 2 = 344 across and (800 - 256) / 2 = 272 down. The
    // 600-wide labels sit at (1088 - 600) / 2 = 244.
    EXPECT_EQ (e.dropZoneButton.getBounds(), juce::Rectangle<int> (344, 272, 400, 256));
    EXPECT_EQ (e.welcomeLabel.getBounds(), juce::Rectangle<int> (244, 220, 600, 20));
    EXPECT_EQ (e.subfoldersLabel.getBounds(), juce::Rectangle<int> (244, 560, 600, 20));
    EXPECT_EQ (e.formatsLabel.getBounds(), juce::Rectangle<int> (244, 588, 600, 20));
    EXPECT_EQ (e.welcomeLabel.getText(), "WELCOME TO ZORVIK V1.1.0");

    // Includes the children and uses scale 1.0, so snapshot pixels match window coordinates.
    const auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
    EXPECT_EQ (image.getPixelAt (5, 5), juce::Colour (0xff050d04));
    EXPECT_FALSE (anyBrightPixel (image, logoArea));
    // The strip runs 344 to 744 across and 290 to 298 down, which lies inside the drop zone's
    // bounds.
    EXPECT_TRUE (anyBrightPixel (image, { 344, 290, 400, 8 })) << "the drop zone picture, fitted to the button with its proportions";
}

TEST (EditorWindow, LoadedFolderOpensTheLoadedLookWithTilesInTheirGrid)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    // Fourteen files is more than the twelve pads. Pad 3 is locked before the window opens, so the
    // tile must take its lock from the processor.
    w.processor.loadSampleFolder (TestAudio::writeSampleFolder (temp / "Drums", 14).folder);
    w.processor.padLocked[3] = true;
    auto& e = w.open();

    for (auto* c : welcomeParts (e))
        EXPECT_FALSE (c->isVisible());
    for (auto* c : headerAndColumn (e))
        EXPECT_TRUE (c->isVisible());
    EXPECT_TRUE (e.noticeLabel.isVisible());
    EXPECT_EQ (e.loadLabel.getText(), "Drums");

    // Tiles are 192 square with 32 between them, a step of 224. Pad 3 sits at 160 + 3 × 224 = 832,
    // pad 4 starts row two at 96 + 224 = 320, and pad 11 sits at (832, 96 + 2 × 224 = 544).
    const std::pair<int, juce::Rectangle<int>> tiles[] = {
        { 0, { 160, 96, 192, 192 } }, { 3, { 832, 96, 192, 192 } }, { 4, { 160, 320, 192, 192 } }, { 11, { 832, 544, 192, 192 } },
    };
    for (const auto& [pad, bounds] : tiles)
        EXPECT_EQ (e.pads[(size_t) pad]->getBounds(), bounds) << "pad " << pad;
    for (size_t i = 0; i < e.pads.size(); ++i)
        EXPECT_TRUE (e.pads[i]->isVisible());
    EXPECT_TRUE (e.pads[3]->isLocked());
    EXPECT_FALSE (e.pads[2]->isLocked());

    const std::pair<juce::Component*, juce::Rectangle<int>> controls[] = {
        { &e.titleLabel, { 160, 32, 200, 20 } },  { &e.kitComboBox, { 384, 32, 352, 24 } },
        { &e.saveKitButton, { 744, 32, 24, 24 } }, { &e.deleteKitButton, { 776, 32, 21, 24 } },
        { &e.loadButton, { 64, 176, 32, 32 } },     { &e.randomizeButton, { 64, 398, 32, 37 } },
        { &e.randomizeLabel, { 30, 439, 100, 20 } }, { &e.lockAllButton, { 64, 619, 32, 43 } },
        { &e.lockAllLabel, { 30, 666, 100, 20 } },  { &e.statusLabel, { 394, 752, 300, 20 } },
    };
    for (const auto& [component, bounds] : controls)
        EXPECT_EQ (component->getBounds(), bounds);

    // Nothing in the header or the left column overlaps the grid, the logo or each other.
    const auto grid = juce::Rectangle<int> (160, 96, 864, 640);
    // The grid spans 160 to 1024 across and 96 to 736 down, the outer edges of tiles 0 and 11.
    for (auto* c : Components { &e.loadLabel, &e.randomizeLabel, &e.lockAllLabel, &e.noticeLabel, &e.kitComboBox })
    {
        EXPECT_FALSE (c->getBounds().intersects (grid));
        EXPECT_FALSE (c->getBounds().intersects (logoArea));
    }
    EXPECT_FALSE (e.noticeLabel.getBounds().intersects (e.deleteKitButton.getBounds()));

    const auto image = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (anyBrightPixel (image, logoArea));
    // A strip three pixels wide just inside tile 0's left edge, at about its middle height.
    EXPECT_TRUE (anyBrightPixel (image, { 160, 180, 3, 20 })) << "tile 0's left frame edge";
    // x 833 is one pixel in from tile 3's left edge and y 192 is its middle row. Only the green
    // channel is compared.
    EXPECT_EQ (image.getPixelAt (832 + 1, 96 + 96).getGreen(), 0xfe) << "tile 3's green locked frame";
}

TEST (EditorWindow, SwitchToTheLoadedLookRedrawsTheLogoWhole)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();

    // As on screen: the editor's picture is kept and only what was marked for repainting is
    // drawn again, so a part that no repaint covered stays as the welcome look left it.
    juce::Component screen;
    screen.setSize (e.getWidth(), e.getHeight());
    screen.addAndMakeVisible (e);
    // Buffered, the editor keeps its image between snapshots and redraws only the areas marked for
    // repaint.
    e.setBufferedToImage (true);
    const auto drawn = [&screen] { return screen.createComponentSnapshot (screen.getLocalBounds(), true, 1.0f); };
    // This first draw fills the buffer with the welcome look. The result is thrown away.
    drawn();

    // Switches to the loaded look while the buffer still holds the welcome picture.
    e.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 12).folder);
    const auto onScreen = drawn();
    // With buffering off, the next snapshot draws everything, which gives the reference for the
    // logo area.
    e.setBufferedToImage (false);
    const auto whole = drawn();

    // Without a logo in the reference, the pixel comparison could pass on two blank areas.
    ASSERT_TRUE (anyBrightPixel (whole, logoArea));
    for (int y = logoArea.getY(); y < logoArea.getBottom(); ++y)
        for (int x = logoArea.getX(); x < logoArea.getRight(); ++x)
            ASSERT_EQ (onScreen.getPixelAt (x, y), whole.getPixelAt (x, y)) << "logo pixel " << x << "," << y;
}

TEST (EditorWindow, EveryTileNamesItsWholeFileInATooltip)
{
    TestAudio::TempFolder temp;
    const auto folder = temp / "Kicks";
    // The two names share the start "Kick De". With only these two files, pad 0 gets one of them
    // either way.
    for (auto name : { "Kick Deep Sub 3.wav", "Kick Dee.wav" })
        TestAudio::writeConstant (folder / name, 64, 0.25f);

    EditorTest::Window w;
    w.processor.loadSampleFolder (TestAudio::writeSampleFolder (temp / "Drums", 20).folder);
    auto& e = w.open();
    // Compares each tile with PadComponent::tooltipFor on the pad's current path, so the check
    // holds whatever was dealt.
    const auto tooltipsFollowThePads = [&]
    {
        for (size_t i = 0; i < 12; ++i)
            EXPECT_EQ (e.pads[i]->getTooltip(), PadComponent::tooltipFor (w.processor.samplePaths[i])) << "pad " << i;
    };

    SCOPED_TRACE ("opened on a loaded folder");
    tooltipsFollowThePads();
    e.loadFolder (folder);
    SCOPED_TRACE ("after a folder load");
    tooltipsFollowThePads();
    EXPECT_TRUE (e.pads[0]->getTooltip().startsWith ("Kick De")) << "two files only, both dealt";
    e.randomizePads();
    SCOPED_TRACE ("after Randomize");
    tooltipsFollowThePads();

    bool tooltipWindowInside = false;
    // The TooltipWindow must be among the editor's own children.
    for (auto* child : e.getChildren())
        tooltipWindowInside = tooltipWindowInside || dynamic_cast<juce::TooltipWindow*> (child) != nullptr;
    EXPECT_TRUE (tooltipWindowInside) << "without one, no tooltip shows";
}

TEST (EditorWindow, DeletedStoredFolderKeepsTheLoadCaption)
{
    EditorTest::Window w;
    {
        TestAudio::TempFolder temp;
        // The folder is loaded inside an inner scope, so its TempFolder is gone before the window
        // opens while the processor still holds it.
        w.processor.loadSampleFolder (TestAudio::writeSampleFolder (temp / "Gone", 3).folder);
    }
    auto& e = w.open();
    EXPECT_TRUE (e.pads[0]->isVisible());
    // The tiles still show, but the caption falls back to "Load Samples" instead of the folder's
    // name.
    EXPECT_EQ (e.loadLabel.getText(), "Load Samples");
}

TEST (EditorWindow, LockAllDisplayFollowsTheLocksItOpensWith)
{
    for (bool allLocked : { true, false })
    {
        EditorTest::Window w;
        w.processor.padLocked.fill (true);
        // Pad 7 follows allLocked and every other pad is locked. In the false pass, 11 of 12
        // locked must still read "Lock All".
        w.processor.padLocked[7] = allLocked;
        auto& e = w.open();
        EXPECT_EQ (e.lockAllLabel.getText(), allLocked ? "Unlock All" : "Lock All");
        EXPECT_TRUE (e.lockAllButton.getNormalImage() == (allLocked ? e.globalLockedImage : e.globalUnlockedImage));
    }
}

TEST (EditorWindow, EveryPictureDecodesAtItsDrawnSize)
{
    EditorTest::Window w;
    const auto& p = w.open().pictures;
    // Expected sizes only, with origin 0,0. Several match bounds in the layout tests: tiles 192
    // square, Lock All 32 by 43, Randomize 32 by 37, trash 21 by 24.
    const std::pair<const juce::Image*, juce::Rectangle<int>> pictures[] = {
        { &p.pad, { 192, 192 } }, { &p.padChange, { 192, 192 } }, { &p.padLocked, { 192, 192 } },
        { &p.padLockedHit, { 192, 192 } }, { &p.padUnlockedHit, { 192, 192 } }, { &p.lockedIcon, { 23, 32 } },
        { &p.unlockedIcon, { 24, 32 } }, { &p.globalLocked, { 32, 43 } }, { &p.globalUnlocked, { 32, 42 } },
        { &p.refresh, { 32, 37 } }, { &p.load, { 32, 30 } }, { &p.dragZone, { 482, 258 } }, { &p.trash, { 21, 24 } },
        { &p.logo, { 40, 24 } }, { &p.save, { 24, 24 } },
    };
    for (const auto& [image, size] : pictures)
        EXPECT_EQ (image->getBounds(), size);
}
