#pragma once

#include "support/TestAudioFiles.h"

/** A generated sample folder and host states that point at it. Files are 44.1 kHz float WAVs
    holding a constant, so levels in the output are known exactly. */
class HostKit
{
public:
    static constexpr int frames = 4000;
    static float level (int k) { return 0.05f * (float) (k + 1); }

    HostKit();

    /** Folder loaded, pad 0 holding file k, the other pads empty. */
    juce::MemoryBlock stateWithPad0 (int k) const;

    /** Every pad holding a full-scale file: twelve hits at once drive the clipper hard. */
    juce::MemoryBlock loudState() const;

    /** Pad k holding file k; pads 1, 5 and 9 locked. */
    juce::MemoryBlock everyPadState() const;

private:
    TestAudio::TempFolder folder { "zorvik-host-kit" };
    TestAudio::SampleFolder samples;
};
