/*
 * Joins a name verdict and a sound answer into one role, trying in turn a strong name, a known
 * sound and a weak name.
 */
#include "RoleDecision.h"

#include <algorithm>

namespace RoleDecision
{
    Decision decide (const NameRules::Verdict& name, const SoundClassifier::Answer& sound)
    {
        if (name.role != Role::unknown && name.confidence >= NameRules::weakEvidence)
            return { name.role, name.confidence, Source::name };
        if (sound.role != Role::unknown)
            return { sound.role, sound.role == name.role ? std::max (sound.confidence, name.confidence)
                                                          : sound.confidence, Source::sound };
        if (name.role != Role::unknown)
            return { name.role, name.confidence, Source::name };
        // Neither says anything: unknown, carrying the sound's confidence.
        return { Role::unknown, sound.confidence, Source::sound };
    }

    const char* sourceName (Source source)
    {
        return source == Source::name ? "name" : "sound";
    }
}
