#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** One pad tile: frame, padlock, note name and the first eight characters of the sample name.

    The tile knows nothing of the processor. A click on the padlock flips the tile's own lock
    flag and reports it through onLockChanged; a click anywhere else reports onTrigger. The
    editor tells the tile its lock flag, its sample name and file, and when to flash. The
    tooltip names the whole file and its folder, since the tile shows only eight characters.

    Dragging the tile's body further than dragOutDistance drags its sample's file out of the
    window, as a file manager's drag does, onto a DAW track or a folder; a press that does not
    move that far is a click and nothing else. Message thread only.
*/
class PadComponent : public juce::Component,
                     public juce::Timer,
                     public juce::SettableTooltipClient
{
public:
    /** Frames first, then the padlock icons (unlocked before locked), then the note name. */
    PadComponent (const juce::Image& pad, const juce::Image& padChange, const juce::Image& padLocked,
                  const juce::Image& padLockedHit, const juce::Image& padUnlockedHit,
                  const juce::Image& unlockedIcon, const juce::Image& lockedIcon,
                  const juce::String& noteName);
    ~PadComponent() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;

    /** A right-click (the platform's menu click) on the tile: when this is set and returns
        true, the click was taken and the tile neither plays nor locks. Unset, or returning
        false, the click is an ordinary one. */
    std::function<bool()> onPopupMenu;

    void setLocked (bool shouldBeLocked);
    bool isLocked() const noexcept { return locked; }
    void setSampleName (const juce::String& name);
    /** The sample name as last given, before it is cut for drawing. */
    const juce::String& getSampleName() const noexcept { return sampleName; }
    /** The full path of the pad's file (empty for none): named in the tooltip, dragged out. */
    void setSamplePath (const juce::String& path);

    /** The tooltip for a sample path: the file's name, then its folder on a second line. */
    static juce::String tooltipFor (const juce::String& path);

    /** Marks the pad's sample as missing: its saved name is drawn dimmed and struck through,
        over the word "missing", and the tooltip says where the file was. */
    void setMissing (bool isMissing);
    bool isMissing() const noexcept { return missing; }

    /** The tooltip of a missing sample: "Missing: " and the file's name, then the folder it
        was in on a second line. */
    static juce::String missingTooltipFor (const juce::String& path);

    /** Marks the pad's sample as refused (empty: not refused): its file is there but cannot
        be played. Drawn as a missing one is, over the words "can't play", and the tooltip
        gives the reason ("longer than 30 seconds"). */
    void setRefused (const juce::String& reason);
    bool isRefused() const noexcept { return refusal.isNotEmpty(); }

    /** The tooltip of a refused sample: "Can't play: ", the file's name and the reason, then
        its folder on a second line. */
    static juce::String refusedTooltipFor (const juce::String& path, const juce::String& reason);

    /** Shows the hit frame for 120 ms. */
    void flashHit();
    /** Shows the re-deal frame for 500 ms. */
    void flashChange();

    /** True when a point in tile coordinates lies on the padlock. */
    bool isOnPadlock (juce::Point<int> position) const noexcept;

    /** The frame picture the tile shows in its current state. */
    const juce::Image& currentFrame() const noexcept;

    /** The part of the sample name that is drawn: its first eight characters, unmarked. */
    static juce::String shownSampleName (const juce::String& name);

    bool isHitFlashing() const noexcept { return hitFlash; }
    bool isChangeFlashing() const noexcept { return changeFlash; }

    std::function<void()> onTrigger;
    std::function<void (bool)> onLockChanged;

    /** Starts the operating system's drag of files (given as file URLs) out of this tile and
        returns true when it started; it calls fileDragFinished when the drag ends. The
        framework's external drag (XDND on Linux) unless a test puts its own here. */
    std::function<bool (const juce::StringArray& fileUrls)> startFileDrag;

    /** The file of this tile's sample while it is being dragged out (from the start of the
        drag until the drop is done, or the next press on the tile), else empty. */
    juce::String sampleBeingDraggedOut() const { return draggingOut ? samplePath : juce::String(); }
    bool isDraggingSampleOut() const noexcept { return draggingOut; }
    void fileDragFinished() noexcept { draggingOut = false; }

    static constexpr int hitFlashMs = 120;
    static constexpr int changeFlashMs = 500;
    static constexpr int padlockWidth = 23;
    static constexpr int padlockHeight = 32;
    static constexpr int margin = 16;
    static constexpr int shownNameLength = 8;
    /** How far, in pixels, a press on the body must move before it drags the sample out. */
    static constexpr int dragOutDistance = 6;

private:
    juce::Colour textColour() const;
    bool startFrameworkFileDrag (const juce::StringArray& fileUrls);
    void paintMissingName (juce::Graphics&);
    void updateTooltip();

    juce::Image padImage, padChangeImage, padLockedImage, padLockedHitImage, padUnlockedHitImage;
    juce::Image unlockedIcon, lockedIcon;
    juce::String noteName;
    juce::String sampleName;
    juce::String samplePath;
    juce::Rectangle<int> padArea, lockArea;
    bool locked = false;
    bool missing = false;
    juce::String refusal;
    bool hitFlash = false;
    bool changeFlash = false;
    bool pressedOnBody = false; // the current press began outside the padlock
    bool dragStarted = false;   // the current press has started a drag already
    bool draggingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PadComponent)
};
