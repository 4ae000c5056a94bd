// The window on a real (virtual) X display, driven through the X server with xdotool as a
// musician's mouse and keyboard would: a pad's sample dragged by XDND onto another
// application's window, and Ctrl+Z / Ctrl+Shift+Z typed into a host's window that holds the
// editor.

#include "support/EditorTestSupport.h"
#include "support/MessageLoop.h"
#include "kits/KitApplier.h"

namespace
{
    /** Runs xdotool with these arguments and waits for it; false when it failed. */
    bool xdotool (const juce::StringArray& arguments)
    {
        juce::ChildProcess process;
        juce::StringArray command ("xdotool");
        command.addArray (arguments);
        if (! process.start (command, juce::ChildProcess::wantStdErr))
            return false;
        // xdotool returns as soon as the X server has its events; the deadline only guards
        // against a hung server.
        while (process.isRunning())
            if (! MessageLoop::runUntil ([&] { return ! process.isRunning(); }))
                return false;
        return process.getExitCode() == 0;
    }

    /** xdotool's "mousemove X Y" to a point on the screen. */
    juce::StringArray moveTo (juce::Point<int> screenPosition)
    {
        return { "mousemove", juce::String (screenPosition.x), juce::String (screenPosition.y) };
    }

    juce::StringArray joined (std::initializer_list<juce::StringArray> parts)
    {
        juce::StringArray all;
        for (const auto& part : parts)
            all.addArray (part);
        return all;
    }

    /** Dispatches until the condition holds, moving the pointer a pixel about a point between
        tries, for at most the suite's patience (stretched in sanitizer builds); returns the
        condition.

        The moves are what lets the wait end. Another application (or this one, through the
        window it grabbed) is waiting for pointer events to go on with a drag; and the
        framework reads X events only when the connection has new data, so events that one of
        its own round trips to the server (the tooltip window asks where the mouse is, ten
        times a second) has already read stay unhandled until the next event arrives. */
    bool waitFor (const std::function<bool()>& condition, juce::Point<int> movingAbout)
    {
        const auto deadline = std::chrono::steady_clock::now() + TestPolling::patience;
        for (int step = 1;; ++step)
        {
            if (MessageLoop::runUntil (condition, std::chrono::milliseconds (100)))
                return true;
            if (std::chrono::steady_clock::now() > deadline || ! xdotool (moveTo (movingAbout + juce::Point<int> (0, step % 2))))
                return false;
        }
    }

    /** A plug-in window as a host makes one: the editor inside the host's own component. */
    struct HostWindow : juce::Component
    {
        explicit HostWindow (PluginEditor& editor)
        {
            setName ("Zorvik host window");
            addAndMakeVisible (editor);
            setBounds (40, 60, editor.getWidth(), editor.getHeight());
            addToDesktop (0);
            setVisible (true);
        }
    };

    /** True once the X server shows a window of this name (mapped and viewable). */
    bool onScreen (const juce::String& windowName)
    {
        return xdotool ({ "search", "--onlyvisible", "--name", windowName });
    }

    bool installed (const char* program)
    {
        juce::ChildProcess which;
        return which.start (juce::StringArray { "sh", "-c", juce::String ("command -v ") + program }) && which.waitForProcessToFinish (5000)
            && which.getExitCode() == 0;
    }
}

TEST (RealWindow, APadsSampleDragsOntoAnotherApplicationsWindowByXdnd)
{
    ASSERT_TRUE (installed ("xdotool")) << "install xdotool (scripts/packages.sh)";
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& editor = w.open();
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 20).folder);
    HostWindow host (editor);

    // The other application, right of the plug-in window.
    const juce::Rectangle<int> targetBounds (1140, 100, 130, 300);
    const auto report = temp / "dropped.txt";
    juce::ChildProcess other;
    ASSERT_TRUE (other.start (juce::StringArray { ZORVIK_DROP_TARGET, juce::String (targetBounds.getX()), juce::String (targetBounds.getY()),
                                                  juce::String (targetBounds.getWidth()), juce::String (targetBounds.getHeight()),
                                                  report.getFullPathName() }, 0));
    const auto reported = [&report] (const juce::String& line) { return juce::StringArray::fromLines (report.loadFileAsString()).contains (line); };
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return onScreen (host.getName()) && onScreen ("Zorvik drop target"); }));

    // A file name that only survives the trip as a properly escaped URL.
    auto& tile = *editor.pads[5];
    const auto sample = TestAudio::writeConstant (temp / "Drums" / "Kick 100% + d\xc3\xa9j\xc3\xa0.wav", 64, 0.25f);
    w.processor.loadSampleIntoPad (5, sample);
    tile.setSamplePath (sample.getFullPathName());
    const auto start = tile.localPointToGlobal (juce::Point<int> (96, 120));
    const auto over = targetBounds.getCentre();
    const int hitsBefore = w.processor.hitCounters[5].load();

    // A spot of the plug-in window away from every control: moving there after the button is
    // up reaches this process again.
    const auto ownSpot = host.localPointToGlobal (juce::Point<int> (20, 300));

    // Press on the tile and move past the threshold, then on to the other window. While the
    // button is down this window has the pointer, so moves over the other window reach it.
    ASSERT_TRUE (xdotool (joined ({ moveTo (start), { "mousedown", "1" }, moveTo (start + juce::Point<int> (12, 0)),
                                    moveTo (start + juce::Point<int> (60, 0)), moveTo (over) })));
    ASSERT_TRUE (waitFor ([&] { return tile.isDraggingSampleOut(); }, over)) << "the drag did not start";
    EXPECT_EQ (w.processor.hitCounters[5].load(), hitsBefore + 1) << "the press played the pad, once";

    // The other window fetches the dragged file when the drag enters and reports the drag on a
    // later position; the source sends a new position only once the last one was answered. So
    // the pointer keeps moving over it until it has seen the drag and then a move, by which
    // time the source knows the drop is welcome.
    ASSERT_TRUE (waitFor ([&] { return reported ("enter"); }, over)) << "the drag never reached the other window";
    ASSERT_TRUE (waitFor ([&] { return reported ("move"); }, over));

    ASSERT_TRUE (xdotool ({ "mouseup", "1" }));
    const auto dropped = "drop " + sample.getFullPathName();
    EXPECT_TRUE (waitFor ([&] { return reported (dropped); }, ownSpot)) << report.loadFileAsString();
    EXPECT_TRUE (waitFor ([&] { return ! tile.isDraggingSampleOut(); }, ownSpot)) << "the drop was confirmed";
    EXPECT_EQ (editor.statusLabel.getText(), "20 samples loaded") << "the window itself took nothing";
    other.kill();
}

TEST (RealWindow, CtrlZAndCtrlShiftZTypedIntoTheHostsWindowStepThroughKits)
{
    ASSERT_TRUE (installed ("xdotool")) << "install xdotool (scripts/packages.sh)";
    TestAudio::TempFolder temp;
    EditorTest::Window w;
    auto& editor = w.open();
    editor.loadFolder (TestAudio::writeSampleFolder (temp / "Drums", 40).folder);
    const auto first = KitApplier::snapshot (w.processor);
    editor.randomizePads();
    const auto second = KitApplier::snapshot (w.processor);

    HostWindow host (editor);
    ASSERT_TRUE (MessageLoop::runUntil ([&] { return onScreen (host.getName()); }));
    const auto window = juce::String ((juce::pointer_sized_int) host.getWindowHandle());
    ASSERT_TRUE (xdotool ({ "windowfocus", "--sync", window }));

    const auto ownSpot = host.localPointToGlobal (juce::Point<int> (20, 300));

    ASSERT_TRUE (xdotool ({ "key", "--clearmodifiers", "ctrl+z" }));
    EXPECT_TRUE (waitFor ([&] { return KitApplier::snapshot (w.processor) == first; }, ownSpot));

    ASSERT_TRUE (xdotool ({ "key", "--clearmodifiers", "ctrl+shift+z" }));
    EXPECT_TRUE (waitFor ([&] { return KitApplier::snapshot (w.processor) == second; }, ownSpot));
}
