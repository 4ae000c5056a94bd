#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** What a sample is in a drum kit. The order is fixed: the classifier's outputs and the
    analysis cache use these numbers. */
enum class Role
{
    kick,
    snare,
    rim,        // side stick, rimshot
    clap,       // claps, snaps
    closedHat,  // closed and pedal hi-hats
    openHat,
    tom,
    crash,      // crash, splash, china
    ride,       // ride, ride bell
    percussion, // shakers, cowbells, congas, tambourines, claves, blocks, anything hand-played
    unknown     // neither the name nor the sound says enough
};

namespace Roles
{
    constexpr int numKnown = 10; // every role but unknown

    constexpr std::array<Role, numKnown> known { Role::kick, Role::snare, Role::rim, Role::clap,
        Role::closedHat, Role::openHat, Role::tom, Role::crash, Role::ride, Role::percussion };

    /** The role as a musician reads it: "kick", "closed hat", "unknown"... */
    juce::String name (Role role);

    /** The role a name() text stands for; unknown for any other text. */
    Role fromName (const juce::String& text);

    /** The coarser families a kit is built from: kick, snare (with rim and clap), hat, tom,
        cymbal (crash and ride), percussion. Unknown stays unknown. */
    enum class Family { kick, snare, hat, tom, cymbal, percussion, unknown };
    Family family (Role role);
    juce::String familyName (Family family);
}
