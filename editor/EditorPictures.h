#pragma once

#include <juce_graphics/juce_graphics.h>

/** The window's pictures, decoded once per editor from the embedded PNGs and shared by
    handle with the tiles and buttons. A picture that fails to decode is a null image,
    which draws nothing. The 32 x 32 floppy (savekit.png) is shown nowhere and never decoded. */
struct EditorPictures
{
    juce::Image pad, padChange, padLocked, padLockedHit, padUnlockedHit;
    juce::Image lockedIcon, unlockedIcon;
    juce::Image globalLocked, globalUnlocked;
    juce::Image refresh, load, dragZone, trash, logo, save;
    juce::Image back, forward, keepRolesOff, keepRolesOn;

    static EditorPictures decode();
};
