#pragma once

#include "Role.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

/** The rule that deals a pad a file of its role (the window's "Deal by Role").

    A pad asking for a role is dealt, uniformly at random, from:
    1. the pool files of that role that no other pad plays;
    2. when every one of them is on another pad: any file of that role (a repeat of the role
       rather than a sound of another);
    3. when the library holds no file of that role at all: the files of unknown role that no
       other pad plays, and the role counts as missing (the window says "No rides in this
       folder");
    4. failing those too: nothing here, and the pad is dealt from the whole pool by the usual
       rule (no two pads the same file while the pool allows), the role still missing.
    What a file is comes from what is known at the time of the deal: its sound once the
    background analysis has heard it, its name until then (RoleAnalysis::knownNow). The deal
    never waits for the analysis.

    Toms are then put in order of pitch: the toms dealt to the tom pads, lowest on the lowest
    pad. A tom whose pitch is not known yet keeps its pad. Pure functions, any thread. */
namespace RoleDeal
{
    /** What is known of one pool file at the time of a deal. */
    struct Known
    {
        Role role = Role::unknown;
        float pitchHz = 0.0f; // the sound's fundamental; 0 while not heard
    };

    enum class Source
    {
        role,         // a free file of the role
        roleRepeated, // every file of the role is taken: one of them again
        unknownFiles, // the role is missing: a free file of unknown role
        none          // the role is missing and no unknown file is free: deal from the whole pool
    };

    struct Candidates
    {
        std::vector<int> positions; // pool positions, ascending
        Source source = Source::none;
        bool roleMissing() const noexcept { return source == Source::unknownFiles || source == Source::none; }
    };

    /** The positions a pad asking for `wanted` may be dealt, by the rule above. isFree tells
        whether a pool position is played by no other pad. */
    Candidates candidates (const std::vector<Known>& pool, Role wanted, const std::function<bool (int)>& isFree);

    /** The order that puts toms low to high: element k is the index (into pitchesHz) of the tom
        that goes to the k-th tom pad. Toms of unknown pitch (0) keep their place; the others
        are sorted among the remaining places. */
    std::vector<int> lowToHigh (const std::vector<float>& pitchesHz);

    /** The notice for roles the library lacks: "No rides in this folder", "No rides or toms in
        this folder", "No kicks, rides or toms in this folder"; empty for none. */
    juce::String missingNotice (const std::vector<Role>& missing);
}
