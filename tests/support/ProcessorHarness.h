#pragma once

#include "processor/PluginProcessor.h"
#include "TestAudioFiles.h"

#include <set>
#include <vector>

/** The pads a kit has, as the tests count them. */
constexpr int numPads = PellowickAudioProcessor::numPads;

/** Drives a processor the way a host does: blocks of audio with timed MIDI. */
struct TimedNote
{
    int sample;       // absolute sample time of the event
    int note;
    int velocity;     // 0 sends a note-on with velocity 0
    bool noteOff = false;
    int channel = 1;  // MIDI channel, 1 to 16
};

juce::AudioBuffer<float> renderBlocks (PellowickAudioProcessor& processor, int totalSamples, int blockSize,
                                       const std::vector<TimedNote>& notes = {}, int numChannels = 2);

/** Expected output for a mix value: the clipper, evaluated at run time by the C library as the
    engine does (the compiler would fold a constant with different rounding). */
float clipped (float mix);

/** The processor's sample pool without the given paths: what a pad may be dealt from the whole
    pool while other pads hold those files. */
std::set<juce::String> poolWithout (const PellowickAudioProcessor& processor, const std::set<juce::String>& taken);
