/*
 * Checks the sound classifier and the features it is fed. classify takes the opening second of a
 * mono buffer through SoundFeatures::openingSecond, turns it into a feature vector with compute,
 * and asks SoundClassifier for a role. The tests require synthetic drum sounds to be named
 * correctly, features that ignore level and leading silence, a resampled kick that stays a kick,
 * and silence or a single sample handled without non-finite values.
 */
#include "roles/SoundClassifier.h"

#include "support/DrumSounds.h"

#include <gtest/gtest.h>

namespace
{
    // rate defaults to the rate the DrumSounds generators write at.
    SoundClassifier::Answer classify (const std::vector<float>& sound, double rate = DrumSounds::rate)
    {
        const auto opening = SoundFeatures::openingSecond (sound.data(), (int) sound.size(), rate);
        return SoundClassifier::classify (SoundFeatures::compute (opening));
    }
}

TEST (SoundClassifier, NamesPlainDrumSoundsByEar)
{
    const struct { const char* sound; std::vector<float> audio; Role role; } cases[] = {
        { "sine-sweep kick", DrumSounds::sineSweepKick(), Role::kick },
        { "noise-burst snare", DrumSounds::noiseBurstSnare(), Role::snare },
        { "short high noise hat", DrumSounds::shortHighNoiseHat(), Role::closedHat },
        { "long high noise crash", DrumSounds::longHighNoiseCrash(), Role::crash },
        { "pitched tom", DrumSounds::pitchedTom(), Role::tom },
    };
    for (const auto& c : cases)
    {
        const auto answer = classify (c.audio);
        EXPECT_EQ (Roles::name (answer.role), Roles::name (c.role)) << c.sound << " (confidence " << answer.confidence << ")";
    }
}

// quiet is 40 dB down, and late has half a second of zeros in front. Each feature must match the
// reference within 1e-3, so openingSecond must start where the sound starts. The 48 kHz copy is
// checked only by its role.
TEST (SoundClassifier, LevelRateAndLeadingSilenceDoNotChangeTheAnswer)
{
    const auto kick = DrumSounds::sineSweepKick();
    auto quiet = kick;
    for (auto& s : quiet)
        s *= 0.01f;
    std::vector<float> late ((size_t) (0.5 * DrumSounds::rate), 0.0f);
    late.insert (late.end(), kick.begin(), kick.end());
    // The same kick at 48 kHz: every frame taken at its time.
    std::vector<float> at48k ((size_t) ((double) kick.size() * 48000.0 / DrumSounds::rate));
    // Frame i of the copy takes the source frame at the same time, rounded down and clamped to the
    // last frame so the index cannot run past the end.
    for (size_t i = 0; i < at48k.size(); ++i)
        at48k[i] = kick[std::min (kick.size() - 1, (size_t) ((double) i * DrumSounds::rate / 48000.0))];

    const auto reference = SoundFeatures::compute (SoundFeatures::openingSecond (kick.data(), (int) kick.size(), DrumSounds::rate));
    const auto louder = SoundFeatures::compute (SoundFeatures::openingSecond (quiet.data(), (int) quiet.size(), DrumSounds::rate));
    const auto delayed = SoundFeatures::compute (SoundFeatures::openingSecond (late.data(), (int) late.size(), DrumSounds::rate));
    for (int i = 0; i < SoundFeatures::numFeatures; ++i)
    {
        EXPECT_NEAR (reference[(size_t) i], louder[(size_t) i], 1.0e-3f) << "feature " << i;
        EXPECT_NEAR (reference[(size_t) i], delayed[(size_t) i], 1.0e-3f) << "feature " << i;
    }
    EXPECT_EQ (classify (at48k, 48000.0).role, Role::kick);
}

// An all-zero buffer gives an empty opening. A one-sample click still gives only finite features,
// and an empty opening gives an empty feature vector.
TEST (SoundClassifier, SilenceAndShortSoundsAreSafe)
{
    const std::vector<float> silence (44100, 0.0f);
    EXPECT_TRUE (SoundFeatures::openingSecond (silence.data(), (int) silence.size(), 44100.0).empty());
    const std::vector<float> click { 1.0f };
    const auto opening = SoundFeatures::openingSecond (click.data(), 1, 44100.0);
    for (auto v : SoundFeatures::compute (opening))
        EXPECT_TRUE (std::isfinite (v));
    EXPECT_EQ (SoundFeatures::compute ({}), SoundFeatures::Vector {});
}
