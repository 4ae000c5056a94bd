/*
 * Turns a feature vector into role probabilities with a small network whose weights come from
 * RoleWeights.h. Each feature is standardised and passed through one hidden layer with ReLU, then
 * a linear output layer and a softmax. classify takes the most probable role. When that
 * probability is below confidenceThreshold it reports unknown, still with that probability as its
 * confidence.
 */
#include "SoundClassifier.h"

#include "RoleWeights.h"

#include <algorithm>
#include <cmath>

namespace SoundClassifier
{
    // The loops below index the weight tables and the feature and role arrays by the same
    // positions, so any count mismatch stops the build here.
    static_assert (RoleWeights::numFeatures == SoundFeatures::numFeatures,
                   "RoleWeights.h was made for other features: run roles/training/train_roles.py again");
    static_assert (RoleWeights::numOutputs == Roles::numKnown, "RoleWeights.h was made for other roles");

    std::array<float, Roles::numKnown> probabilities (const SoundFeatures::Vector& features)
    {
        std::array<float, RoleWeights::numFeatures> input {};
        for (int i = 0; i < RoleWeights::numFeatures; ++i)
        {
            // A NaN or infinite feature is read as 0 before scaling, so one bad number cannot turn
            // every output into NaN.
            const float x = std::isfinite (features[(size_t) i]) ? features[(size_t) i] : 0.0f;
            input[(size_t) i] = (x - RoleWeights::featureMean[i]) / RoleWeights::featureScale[i];
        }
        std::array<float, RoleWeights::numHidden> hidden {};
        for (int h = 0; h < RoleWeights::numHidden; ++h)
        {
            float sum = RoleWeights::hiddenBias[h];
            for (int i = 0; i < RoleWeights::numFeatures; ++i)
                sum += RoleWeights::hiddenWeights[h][i] * input[(size_t) i];
            hidden[(size_t) h] = std::max (0.0f, sum);
        }
        std::array<float, Roles::numKnown> out {};
        for (int o = 0; o < RoleWeights::numOutputs; ++o)
        {
            float sum = RoleWeights::outputBias[o];
            for (int h = 0; h < RoleWeights::numHidden; ++h)
                sum += RoleWeights::outputWeights[o][h] * hidden[(size_t) h];
            out[(size_t) o] = sum;
        }
        // Subtracting the largest logit keeps exp from overflowing. The top term becomes 1, so
        // total is at least 1. Example: logits 2 and 0 give 1 and e^-2 ≈ 0.135, which are
        // probabilities 0.88 and 0.12.
        const float top = *std::max_element (out.begin(), out.end());
        float total = 0;
        for (auto& v : out)
            total += (v = std::exp (v - top));
        for (auto& v : out)
            v /= total;
        return out;
    }

    Answer classify (const SoundFeatures::Vector& features)
    {
        const auto p = probabilities (features);
        // On a tie max_element returns the first, so the earlier entry of Roles::known wins.
        const auto best = (size_t) std::distance (p.begin(), std::max_element (p.begin(), p.end()));
        if (p[best] < confidenceThreshold)
            return { Role::unknown, p[best] };
        return { Roles::known[best], p[best] };
    }
}
