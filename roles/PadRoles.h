#pragma once

#include "Role.h"

#include <array>
#include <optional>

/** The drum role each of the twelve pads asks for when kits are dealt by role.

    The default map follows the General MIDI drum notes 36 to 47, which fall exactly on the
    twelve pads (note 36 is a C, pad 1): kick, side stick (rim), snare, clap, snare, low floor
    tom, closed hat, high floor tom, pedal hat (closed), low tom, open hat, low-mid tom. A pad
    may be set to any known role, or to no role at all ("Any": it is dealt from the whole pool).
    Pure, any thread. */
namespace PadRoles
{
    constexpr int numPads = 12;

    /** A pad's role; nullopt is "Any". */
    using Choice = std::optional<Role>;
    using Map = std::array<Choice, numPads>;

    /** The General MIDI map above. */
    const Map& defaults();

    bool isDefault (const Map& map);

    /** How a choice is written in states and kit files: the role's name, or "any". */
    juce::String toText (Choice choice);

    /** The choice a text stands for; `fallback` for a text that names none. */
    Choice fromText (const juce::String& text, Choice fallback);

    /** What the pad's role label and menu show: "Kick", "Closed Hat", "Any". */
    juce::String label (Choice choice);
}
