// Dragging a pad's sample out of the window, through the tile's own mouse handlers: a drag past
// the threshold starts one file drag carrying the pad's file, a click or a short wobble does not,
// and the click still plays the pad at once.

#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"

namespace
{
    // Every picture is the same transparent image, since only the drag matters here. startFileDrag
    // is replaced so that each drag records its URL list and returns true, and no real drag
    // starts.
    struct DraggableTile
    {
        juce::Image picture { juce::Image::ARGB, 4, 4, true };
        PadComponent tile { picture, picture, picture, picture, picture, picture, picture, "C" };
        int triggers = 0;
        std::vector<juce::StringArray> drags;

        explicit DraggableTile (const juce::String& samplePath)
        {
            tile.setBounds (0, 0, 192, 192);
            tile.setSamplePath (samplePath);
            tile.onTrigger = [this] { ++triggers; };
            tile.startFileDrag = [this] (const juce::StringArray& urls) { drags.push_back (urls); return true; };
        }

        void press (juce::Point<int> at, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
        {
            tile.mouseDown (EditorTest::mouseEventAt (tile, at, buttons));
        }

        void dragTo (juce::Point<int> from, juce::Point<int> to, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier)
        {
            tile.mouseDrag (EditorTest::dragEventAt (tile, from, to, buttons));
        }
    };

    // Turns a file URL back into a path, to check that the file survives the trip.
    juce::String pathOfUrl (const juce::String& url)
    {
        return juce::URL (url).getLocalFile().getFullPathName();
    }
}

TEST (TileDrag, ADragPastTheThresholdStartsOneFileDragOfThePadsSample)
{
    TestAudio::TempFolder temp;
    // A space, a percent sign and letters past ASCII: all must survive as a file URL.
    const auto sample = TestAudio::writeConstant (temp / "Kicks" / "Kick 100% d\xc3\xa9j\xc3\xa0.wav", 16, 0.5f);
    DraggableTile t (sample.getFullPathName());

    t.press ({ 90, 100 });
    EXPECT_EQ (t.triggers, 1) << "the press plays the pad at once";
    // A move of 2 by 3 pixels stays inside the threshold.
    t.dragTo ({ 90, 100 }, { 92, 103 });
    EXPECT_TRUE (t.drags.empty()) << "a wobble within the threshold is still a click";

    // A move of exactly dragOutDistance is enough to start the drag.
    t.dragTo ({ 90, 100 }, { 90, 100 + PadComponent::dragOutDistance });
    ASSERT_EQ (t.drags.size(), 1u);
    ASSERT_EQ (t.drags[0].size(), 1);
    EXPECT_TRUE (t.drags[0][0].startsWith ("file:///"));
    EXPECT_FALSE (t.drags[0][0].containsChar (' ')) << t.drags[0][0];
    // The percent sign must appear as %25.
    EXPECT_TRUE (t.drags[0][0].contains ("100%25")) << "a percent sign escaped, so it is not read as an escape";
    EXPECT_EQ (pathOfUrl (t.drags[0][0]), sample.getFullPathName());
    EXPECT_TRUE (t.tile.isDraggingSampleOut());

    t.dragTo ({ 90, 100 }, { 300, 400 });
    EXPECT_EQ (t.drags.size(), 1u) << "one drag per press";
    // Ending the drag clears the flag, and it neither plays the pad again nor locks it.
    t.tile.fileDragFinished();
    EXPECT_FALSE (t.tile.isDraggingSampleOut());
    EXPECT_EQ (t.triggers, 1);
    EXPECT_FALSE (t.tile.isLocked());

    // A receiver that never confirms the drop: the next press ends the drag all the same.
    t.press ({ 90, 100 });
    t.dragTo ({ 90, 100 }, { 90, 150 });
    ASSERT_TRUE (t.tile.isDraggingSampleOut());
    // No fileDragFinished came, but a new press clears the drag state anyway.
    t.press ({ 90, 100 });
    EXPECT_FALSE (t.tile.isDraggingSampleOut());
    EXPECT_EQ (t.drags.size(), 2u);
}

TEST (TileDrag, NothingIsDraggedWithoutAMovedBodyPressOnAFileThatExists)
{
    TestAudio::TempFolder temp;
    const auto sample = TestAudio::writeConstant (temp / "snare.wav", 16, 0.5f);
    // The padlock point lies inside the padlock area found in the pad tile tests.
    const juce::Point<int> body { 90, 100 }, padlock { 160, 30 }, far { 20, 20 };

    struct Case
    {
        const char* name;
        juce::String path;
        juce::Point<int> pressedAt;
        juce::ModifierKeys buttons;
        bool moves;
        bool drags;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier, right = juce::ModifierKeys::rightButtonModifier;
    // Only a left-button press on the body of a pad whose file exists, followed by a move, starts
    // a drag.
    const Case cases[] = {
        { "a click", sample.getFullPathName(), body, left, false, false },
        { "a drag from the body", sample.getFullPathName(), body, left, true, true },
        { "a drag from the padlock", sample.getFullPathName(), padlock, left, true, false },
        { "a drag with the right button", sample.getFullPathName(), body, right, true, false },
        { "a pad with no sample", {}, body, left, true, false },
        { "a sample whose file is gone", (temp / "gone.wav").getFullPathName(), body, left, true, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DraggableTile t (c.path);
        t.press (c.pressedAt, c.buttons);
        if (c.moves)
            t.dragTo (c.pressedAt, far, c.buttons);
        // The mouse-up does not end a drag that has started; the flag stays set until the drag is
        // finished.
        t.tile.mouseUp (EditorTest::mouseEventAt (t.tile, c.moves ? far : c.pressedAt, c.buttons));

        EXPECT_EQ (t.drags.size(), c.drags ? 1u : 0u);
        EXPECT_EQ (t.tile.isDraggingSampleOut(), c.drags);
    }
}

// While the tile's own drag is running, the editor refuses the dragged file but still accepts a
// folder. A drop of that file leaves the pads and the status text as they were.
TEST (TileDrag, TheWindowDoesNotTakeBackAPadsSampleOnItsWayOut)
{
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& e = w.open();
    const auto drums = TestAudio::writeSampleFolder (temp / "Drums", 20).folder;
    e.loadFolder (drums);
    auto& tile = *e.pads[2];
    tile.startFileDrag = [] (const juce::StringArray&) { return true; };
    const juce::StringArray dragged { w.processor.samplePaths[2] };
    const auto before = w.processor.samplePaths;

    tile.mouseDown (EditorTest::mouseEventAt (tile, { 90, 100 }));
    tile.mouseDrag (EditorTest::dragEventAt (tile, { 90, 100 }, { 90, 160 }));
    ASSERT_TRUE (tile.isDraggingSampleOut());

    EXPECT_FALSE (e.isInterestedInFileDrag (dragged));
    EXPECT_TRUE (e.isInterestedInFileDrag (juce::StringArray (drums.getFullPathName()))) << "a folder is still welcome";
    e.filesDropped (dragged, 10, 10);
    EXPECT_EQ (e.statusLabel.getText(), "20 samples loaded") << "no \"drop a folder\" complaint";
    EXPECT_EQ (w.processor.samplePaths, before);

    // Once the drag is finished, the editor accepts the same file again.
    tile.fileDragFinished();
    EXPECT_TRUE (e.isInterestedInFileDrag (dragged)) << "once the drag is over, drops are taken again";
}
