/*
 * Draws one tile and turns presses on it into a lock flip, a trigger, a menu or a file drag. paint
 * picks the frame through currentFrame from the lock and flash flags, then draws the padlock and
 * the note name. Last comes the sample name, plain or dimmed and struck through with a caption.
 * mouseDown decides per press whether it began on the padlock and resets the drag flags. mouseDrag
 * then starts at most one external drag, and its end clears draggingOut through fileDragFinished.
 * The tooltip is rebuilt whenever the path, missing flag or refusal changes. Both flashes share
 * the one timer.
 */
#include "PadComponent.h"
#include "ControlStyle.h"

namespace
{
    constexpr float textHeight = 16.0f;
    constexpr float missingCaptionHeight = 12.0f;
}

PadComponent::PadComponent (const juce::Image& pad, const juce::Image& padChange, const juce::Image& padLocked,
                            const juce::Image& padLockedHit, const juce::Image& padUnlockedHit,
                            const juce::Image& unlocked, const juce::Image& lockedPicture,
                            const juce::String& note)
    : padImage (pad), padChangeImage (padChange), padLockedImage (padLocked),
      padLockedHitImage (padLockedHit), padUnlockedHitImage (padUnlockedHit),
      unlockedIcon (unlocked), lockedIcon (lockedPicture), noteName (note)
{
    setInterceptsMouseClicks (true, true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setWantsKeyboardFocus (false);
    setRepaintsOnMouseActivity (true);
    startFileDrag = [this] (const juce::StringArray& fileUrls) { return startFrameworkFileDrag (fileUrls); };
}

PadComponent::~PadComponent() = default;

bool PadComponent::isOnPadlock (juce::Point<int> position) const noexcept
{
    return lockArea.contains (position);
}

// Repainting on every move lets the padlock's hover dimming follow the pointer.
void PadComponent::mouseMove (const juce::MouseEvent&)  { repaint(); }
void PadComponent::mouseEnter (const juce::MouseEvent&) { repaint(); }
void PadComponent::mouseExit (const juce::MouseEvent&)  { repaint(); }
void PadComponent::mouseUp (const juce::MouseEvent&)    { repaint(); }

void PadComponent::mouseDown (const juce::MouseEvent& event)
{
    // A receiver that never confirms a drop must not leave the tile dragging for good.
    pressedOnBody = ! isOnPadlock (event.getPosition());
    dragStarted = false;
    draggingOut = false;

    // The menu is offered first: only a set onPopupMenu that returns true swallows the press;
    // otherwise a right-click goes on to lock or trigger like any click.
    if (event.mods.isPopupMenu() && onPopupMenu && onPopupMenu())
    {
        pressedOnBody = false; // a menu click drags nothing out
        return;
    }

    if (! pressedOnBody)
    {
        // The tile flips its own flag before reporting, so it shows the new state even if
        // onLockChanged is unset.
        locked = ! locked;
        if (onLockChanged)
            onLockChanged (locked);
        repaint();
        return;
    }

    repaint();
    if (onTrigger)
        onTrigger();
}

void PadComponent::mouseDrag (const juce::MouseEvent& event)
{
    // Only a left-button press that began on the body, has not yet dragged, moved at least 6
    // pixels and has a path starts a drag.
    if (! pressedOnBody || dragStarted || ! event.mods.isLeftButtonDown()
        || event.getDistanceFromDragStart() < dragOutDistance || samplePath.isEmpty())
        return;

    const juce::File file (samplePath);
    // A file that is gone starts nothing; dragStarted stays false, so later moves of the same
    // press check again.
    if (! file.existsAsFile())
        return;

    // One drag per press. The file goes as an escaped file URL, which the framework passes on
    // unchanged; a bare path with a space, a '%' or a non-ASCII letter would reach receivers
    // as a broken URL.
    dragStarted = true;
    // draggingOut turns true only when the drag reports that it started.
    draggingOut = startFileDrag && startFileDrag (juce::StringArray (juce::URL (file).toString (false)));
}

bool PadComponent::startFrameworkFileDrag (const juce::StringArray& fileUrls)
{
    // The drag may end after the tile is deleted; the SafePointer is then null and the callback
    // does nothing.
    juce::Component::SafePointer<PadComponent> tile (this);
    return juce::DragAndDropContainer::performExternalDragDropOfFiles (fileUrls, false, this, [tile]
    {
        if (tile != nullptr)
            tile->fileDragFinished();
    });
}

const juce::Image& PadComponent::currentFrame() const noexcept
{
    // The re-deal frame shows only on unlocked tiles: a locked tile mid-flash keeps its locked
    // frame, and with hitFlash set it shows padLockedHitImage.
    if (changeFlash && ! locked)
        return padChangeImage;
    if (locked)
        return hitFlash ? padLockedHitImage : padLockedImage;
    return hitFlash ? padUnlockedHitImage : padImage;
}

juce::String PadComponent::shownSampleName (const juce::String& name)
{
    // Names of eight characters or fewer are drawn whole.
    return name.substring (0, shownNameLength);
}

juce::Colour PadComponent::textColour() const
{
    return locked ? ControlStyle::lockedGreen : juce::Colours::white;
}

void PadComponent::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (currentFrame(), padArea.toFloat(), juce::RectanglePlacement::stretchToFit);

    // The padlock is drawn at 75% opacity while the pointer is over it, else fully opaque.
    g.setOpacity (isOnPadlock (getMouseXYRelative()) ? 0.75f : 1.0f);
    g.drawImage (locked ? lockedIcon : unlockedIcon, lockArea.toFloat(), juce::RectanglePlacement::stretchToFit);

    g.setColour (textColour());
    g.setFont (juce::Font (textHeight));
    g.drawText (noteName, padArea.getX() + margin, padArea.getY(), padArea.getWidth() - margin,
                padArea.getHeight() - margin, juce::Justification::bottomLeft, false);

    if (sampleName.isEmpty())
        return;

    // Missing wins over refused in the caption; a tile with no sample name draws neither, whatever
    // its flags.
    if (missing || isRefused())
    {
        paintMissingName (g);
        return;
    }

    g.setColour (textColour());
    g.setFont (juce::Font (textHeight));
    g.drawText (shownSampleName (sampleName), padArea, juce::Justification::centred, false);
}

void PadComponent::paintMissingName (juce::Graphics& g)
{
    // Dimmed in the tile's own colour, so a locked pad still reads as locked.
    const auto colour = textColour().withAlpha (0.45f);
    const juce::Font nameFont (textHeight);
    const auto name = shownSampleName (sampleName);

    g.setColour (colour);
    g.setFont (nameFont);
    g.drawText (name, padArea, juce::Justification::centred, false);

    const auto width = (float) nameFont.getStringWidth (name);
    const auto centre = padArea.getCentre().toFloat();
    // A 1.5-pixel line through the vertical centre, 2 pixels wider than the name on each side.
    g.fillRect (juce::Rectangle<float> (centre.x - width / 2.0f - 2.0f, centre.y, width + 4.0f, 1.5f));

    g.setFont (juce::Font (missingCaptionHeight));
    // The caption starts 12 pixels below the tile's middle, in a 16-pixel band.
    g.drawText (missing ? "missing" : "can't play", padArea.withTrimmedTop (padArea.getHeight() / 2 + 12).withHeight ((int) missingCaptionHeight + 4),
                juce::Justification::centredTop, false);
}

void PadComponent::resized()
{
    padArea = getLocalBounds();
    // Padlock in the top-right corner, inset by the margin: on a 120-pixel tile it spans x 81 to
    // 104, y 16 to 48.
    lockArea = { getWidth() - padlockWidth - margin, margin, padlockWidth, padlockHeight };
}

void PadComponent::setLocked (bool shouldBeLocked)
{
    locked = shouldBeLocked;
    repaint();
}

void PadComponent::setSampleName (const juce::String& name)
{
    sampleName = name;
    repaint();
}

void PadComponent::setSamplePath (const juce::String& path)
{
    samplePath = path;
    updateTooltip();
}

void PadComponent::setMissing (bool isMissing)
{
    // An unchanged flag returns early, with no tooltip rebuild or repaint.
    if (missing == isMissing)
        return;

    missing = isMissing;
    updateTooltip();
    repaint();
}

void PadComponent::updateTooltip()
{
    // A missing file's tooltip takes precedence over a refusal's.
    setTooltip (missing ? missingTooltipFor (samplePath)
                        : isRefused() ? refusedTooltipFor (samplePath, refusal) : tooltipFor (samplePath));
}

juce::String PadComponent::tooltipFor (const juce::String& path)
{
    if (path.isEmpty())
        return {};

    const auto folder = path.upToLastOccurrenceOf ("/", false, false);
    // "/drums/kick.wav" gives "kick.wav" over "/drums"; "/kick.wav" has an empty folder part,
    // shown as "/".
    return path.fromLastOccurrenceOf ("/", false, false) + "\n" + (folder.isEmpty() ? juce::String ("/") : folder);
}

void PadComponent::setRefused (const juce::String& reason)
{
    if (refusal == reason)
        return;

    refusal = reason;
    updateTooltip();
    repaint();
}

juce::String PadComponent::refusedTooltipFor (const juce::String& path, const juce::String& reason)
{
    if (path.isEmpty())
        return {};

    const auto folder = path.upToLastOccurrenceOf ("/", false, false);
    return "Can't play: " + path.fromLastOccurrenceOf ("/", false, false) + " (" + reason + ")\nin "
         + (folder.isEmpty() ? juce::String ("/") : folder);
}

juce::String PadComponent::missingTooltipFor (const juce::String& path)
{
    if (path.isEmpty())
        return {};

    const auto folder = path.upToLastOccurrenceOf ("/", false, false);
    return "Missing: " + path.fromLastOccurrenceOf ("/", false, false) + "\nwas in " + (folder.isEmpty() ? juce::String ("/") : folder);
}

void PadComponent::flashHit()
{
    hitFlash = true;
    repaint();
    // startTimer restarts the shared timer at this period, even mid re-deal flash.
    startTimer (hitFlashMs);
}

void PadComponent::flashChange()
{
    changeFlash = true;
    startTimer (changeFlashMs);
    repaint();
}

// One timer serves both flashes: the re-deal frame ends first and a hit frame under it
// ends one period later.
void PadComponent::timerCallback()
{
    // After flashChange then flashHit, the timer runs at 120 ms: the first tick ends the re-deal
    // frame, the next ends the hit frame. In the other order both ticks are 500 ms apart.
    if (hitFlash && ! changeFlash)
    {
        hitFlash = false;
        repaint();
        stopTimer();
    }

    if (changeFlash)
    {
        changeFlash = false;
        if (! hitFlash)
            stopTimer();
        repaint();
    }
}
