/*
 * Gives each role a text name and reads it back, and groups roles into families that have names of
 * their own. fromName is built on name, so the strings in name are also the texts pad choices are
 * written as and read back from. Renaming a role changes which texts parse to it.
 */
#include "Role.h"

namespace Roles
{
    juce::String name (Role role)
    {
        switch (role)
        {
            case Role::kick:       return "kick";
            case Role::snare:      return "snare";
            case Role::rim:        return "rim";
            case Role::clap:       return "clap";
            case Role::closedHat:  return "closed hat";
            case Role::openHat:    return "open hat";
            case Role::tom:        return "tom";
            case Role::crash:      return "crash";
            case Role::ride:       return "ride";
            case Role::percussion: return "percussion";
            case Role::unknown:    break;
        }
        // Role::unknown, and any value outside the listed cases, gives "unknown".
        return "unknown";
    }

    Role fromName (const juce::String& text)
    {
        // Only the roles in known are tried, and the match is exact, case included: "Kick" gives
        // unknown.
        for (auto role : known)
            if (name (role) == text)
                return role;
        return Role::unknown;
    }

    Family family (Role role)
    {
        // Rim and clap join snare in one family, and crash and ride share the cymbal family,
        // though the name rules keep these roles apart.
        switch (role)
        {
            case Role::kick:       return Family::kick;
            case Role::snare:
            case Role::rim:
            case Role::clap:       return Family::snare;
            case Role::closedHat:
            case Role::openHat:    return Family::hat;
            case Role::tom:        return Family::tom;
            case Role::crash:
            case Role::ride:       return Family::cymbal;
            case Role::percussion: return Family::percussion;
            case Role::unknown:    break;
        }
        return Family::unknown;
    }

    juce::String familyName (Family f)
    {
        switch (f)
        {
            case Family::kick:       return "kick";
            case Family::snare:      return "snare";
            case Family::hat:        return "hat";
            case Family::tom:        return "tom";
            case Family::cymbal:     return "cymbal";
            case Family::percussion: return "percussion";
            case Family::unknown:    break;
        }
        return "unknown";
    }
}
