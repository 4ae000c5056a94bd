#pragma once

#include "NameRules.h"
#include "SoundClassifier.h"

/** One answer per sample from what its name and its sound say.

    A name that holds a role word decides (it is what the musician wrote). Otherwise a clear
    sound decides; a sound that agrees with a weak name (a General MIDI note) is that role at the
    higher of the two confidences. Failing both, a weak name is the answer, and failing that the
    role is unknown. Pure, any thread. */
namespace RoleDecision
{
    enum class Source { name, sound };

    struct Decision
    {
        Role role = Role::unknown;
        float confidence = 0.0f;
        Source source = Source::sound;
    };

    Decision decide (const NameRules::Verdict& name, const SoundClassifier::Answer& sound);

    /** "name" or "sound". */
    const char* sourceName (Source source);
}
