#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** How a file of more than two channels folds to the stereo a pad plays, so that no channel's
    audio is lost.

    A 5.1 or 7.1 layout named by the file's header folds by the usual downmix: left and right
    at full weight to their own side, the centre and each surround at -3 dB (the centre to both
    sides, a surround to its own). The LFE channel goes to both sides at -3 dB too, as a drum
    sound recorded there is still a drum sound. Any other layout sends the odd channels (first,
    third...) to the left and the even ones to the right, each side the average of its own. */
class ChannelFold
{
public:
    /** The fold for a file with this channel layout (of more than two channels). */
    explicit ChannelFold (const juce::AudioChannelSet& layout);

    /** Adds `frames` frames of each of `source`'s channels, from `sourceStart`, into `left` and
        `right` at the weights above (the destination is overwritten, not mixed into). */
    void fold (const juce::AudioBuffer<float>& source, int sourceStart, int frames, float* left, float* right) const;

    float leftWeight (int channel) const { return weights[(size_t) channel].left; }
    float rightWeight (int channel) const { return weights[(size_t) channel].right; }

private:
    struct Weights
    {
        float left = 0.0f, right = 0.0f;
    };

    std::vector<Weights> weights;
};
