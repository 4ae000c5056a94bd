#pragma once

#include <juce_core/juce_core.h>

/** Pad i answers to MIDI notes whose number modulo 12 is i, and is named after that note. */
inline juce::String noteNameOfPad (int padIndex)
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    return names[padIndex];
}
