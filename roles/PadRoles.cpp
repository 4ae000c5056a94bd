/*
 * Holds the default pad map and turns pad choices to and from text through Roles::name and
 * Roles::fromName.
 */
#include "PadRoles.h"

namespace PadRoles
{
    const Map& defaults()
    {
        static const Map map { Role::kick, Role::rim,       Role::snare, Role::clap,
                               Role::snare, Role::tom,      Role::closedHat, Role::tom,
                               Role::closedHat, Role::tom,  Role::openHat,   Role::tom };
        return map;
    }

    bool isDefault (const Map& map)
    {
        // Compares all twelve choices, "Any" included.
        return map == defaults();
    }

    juce::String toText (Choice choice)
    {
        return choice.has_value() ? Roles::name (*choice) : juce::String ("any");
    }

    Choice fromText (const juce::String& text, Choice fallback)
    {
        if (text == "any")
            return std::nullopt;
        // A name fromName does not know, "unknown" included, gives the fallback rather than "Any".
        if (const auto role = Roles::fromName (text); role != Role::unknown)
            return role;
        return fallback;
    }

    juce::String label (Choice choice)
    {
        if (! choice.has_value())
            return "Any";
        // Capitalises each space-separated word of the role's name: "closed hat" gives "Closed
        // Hat".
        auto words = juce::StringArray::fromTokens (Roles::name (*choice), " ", {});
        for (auto& word : words)
            word = word.substring (0, 1).toUpperCase() + word.substring (1);
        return words.joinIntoString (" ");
    }
}
