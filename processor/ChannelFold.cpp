/*
 * Works out a left and a right weight for each channel once, from the layout, and fold then mixes
 * any block of a multichannel buffer into two outputs with them, so one object serves every chunk
 * of a file. Surround layouts weigh channels by their type, and any other layout alternates
 * channels between the sides.
 */
#include "ChannelFold.h"

#include <cmath>

namespace
{
    using Set = juce::AudioChannelSet;

    bool isSurroundLayout (const Set& layout)
    {
        return layout == Set::create5point1() || layout == Set::create7point1() || layout == Set::create7point1SDDS();
    }

    bool isLeftSide (Set::ChannelType type)
    {
        return type == Set::leftSurround || type == Set::leftCentre || type == Set::leftSurroundSide
            || type == Set::leftSurroundRear || type == Set::wideLeft;
    }

    bool isRightSide (Set::ChannelType type)
    {
        return type == Set::rightSurround || type == Set::rightCentre || type == Set::rightSurroundSide
            || type == Set::rightSurroundRear || type == Set::wideRight;
    }
}

ChannelFold::ChannelFold (const juce::AudioChannelSet& layout)
{
    const auto numChannels = layout.size();
    // Both weights start at zero, so a channel given to one side adds nothing to the other.
    weights.resize ((size_t) numChannels);

    if (isSurroundLayout (layout))
    {
        // Gives about 0.707, which is -3 dB in amplitude.
        const auto minus3dB = 1.0f / std::sqrt (2.0f);

        for (int c = 0; c < numChannels; ++c)
        {
            auto type = layout.getTypeOfChannel (c);
            auto& w = weights[(size_t) c];

            if (type == Set::left)
                w.left = 1.0f;
            else if (type == Set::right)
                w.right = 1.0f;
            else if (isLeftSide (type))
                w.left = minus3dB;
            else if (isRightSide (type))
                w.right = minus3dB;
            else
                w.left = w.right = minus3dB; // centre, LFE
        }

        return;
    }

    // With 5 channels, odd is 3 and even is 2: channels 0, 2 and 4 each reach the left at 1/3, and
    // channels 1 and 3 reach the right at 1/2.
    const auto odd = (numChannels + 1) / 2, even = numChannels / 2;

    for (int c = 0; c < numChannels; ++c)
    {
        if (c % 2 == 0)
            weights[(size_t) c].left = 1.0f / (float) odd;
        else
            weights[(size_t) c].right = 1.0f / (float) juce::jmax (1, even);
    }
}

void ChannelFold::fold (const juce::AudioBuffer<float>& source, int sourceStart, int frames, float* left, float* right) const
{
    // The outputs are cleared first because each channel is added into them.
    std::fill (left, left + frames, 0.0f);
    std::fill (right, right + frames, 0.0f);

    // A channel is mixed only when both the weights and the source have it, so a source with fewer
    // channels than the layout just contributes less.
    for (int c = 0; c < (int) weights.size() && c < source.getNumChannels(); ++c)
    {
        const auto* from = source.getReadPointer (c, sourceStart);
        const auto& w = weights[(size_t) c];

        // A zero weight is skipped, which saves a pass over the frames that would add nothing.
        if (w.left != 0.0f)
            juce::FloatVectorOperations::addWithMultiply (left, from, w.left, frames);
        if (w.right != 0.0f)
            juce::FloatVectorOperations::addWithMultiply (right, from, w.right, frames);
    }
}
