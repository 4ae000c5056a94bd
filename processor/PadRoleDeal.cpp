// Dealing by role: each pad's role, the pick from the files of that role, and the toms put in
// order of pitch. The rule itself is RoleDeal's (roles/RoleDeal.h).

#include "PluginProcessor.h"

#include "DealRandom.h"

#include <algorithm>
#include <utility>

PadRoles::Choice PellowickAudioProcessor::padRole (int padIndex) const
{
    const std::lock_guard<std::mutex> guard (padRoleLock);
    return padRoles[(size_t) padIndex];
}

PadRoles::Map PellowickAudioProcessor::padRoleMap() const
{
    const std::lock_guard<std::mutex> guard (padRoleLock);
    return padRoles;
}

void PellowickAudioProcessor::setPadRole (int padIndex, PadRoles::Choice role)
{
    const std::lock_guard<std::mutex> guard (padRoleLock);
    padRoles[(size_t) padIndex] = role;
}

void PellowickAudioProcessor::setPadRoleMap (const PadRoles::Map& roles)
{
    const std::lock_guard<std::mutex> guard (padRoleLock);
    padRoles = roles;
}

// Hands over the roles collected so far and leaves an empty list in their place, under
// padChangeLock because deals fill missingRoles while holding it.
std::vector<Role> PellowickAudioProcessor::takeMissingRoles()
{
    const std::lock_guard<std::mutex> guard (padChangeLock);
    return std::exchange (missingRoles, std::vector<Role>());
}

// Returns -1 both for a pad set to Any and when no pool file qualifies. padRole takes padRoleLock
// here inside padChangeLock, the one nesting order allowed.
int PellowickAudioProcessor::pickByRole (int padIndex, const std::function<bool (int)>& isCandidate)
{
    const auto wanted = padRole (padIndex);
    if (! wanted.has_value())
        return -1; // "Any"

    // poolKnown is rebuilt only when its size stops matching the pool's, keeping its positions
    // aligned with samplePool; without an analysis every entry is default-built.
    if (poolKnown.size() != (size_t) samplePool.size())
        poolKnown = roleAnalysis != nullptr ? roleAnalysis->knownNow (sampleFolder, samplePool)
                                            : std::vector<RoleDeal::Known> ((size_t) samplePool.size());

    const auto candidates = RoleDeal::candidates (poolKnown, *wanted, isCandidate);

    // Each missing role is noted once, in the order deals meet it.
    if (candidates.roleMissing() && std::find (missingRoles.begin(), missingRoles.end(), *wanted) == missingRoles.end())
        missingRoles.push_back (*wanted);

    if (candidates.positions.empty())
        return -1;

    return candidates.positions[(size_t) dealRandom().nextInt ((int) candidates.positions.size())];
}

// Takes padChangeLock itself, so it must be called without it held.
void PellowickAudioProcessor::orderTomsByPitch (const std::array<bool, numPads>& dealt)
{
    const std::lock_guard<std::mutex> guard (padChangeLock);

    // The tom pads just dealt a tom, each with its tom's pitch as the deal knew it.
    std::vector<int> tomPads;
    std::vector<float> pitches;

    for (int i = 0; i < numPads; ++i)
    {
        if (! dealt[(size_t) i] || padRole (i) != Role::tom || missingSamples.isMissing (i))
            continue;
        // A tom pad is reordered only if its path is in the pool and the analysis knew that file
        // as a tom.
        const auto position = samplePool.indexOf (samplePaths[(size_t) i]);
        if (position < 0 || (size_t) position >= poolKnown.size() || poolKnown[(size_t) position].role != Role::tom)
            continue;
        tomPads.push_back (i);
        pitches.push_back (poolKnown[(size_t) position].pitchHz);
    }

    // The k-th tom pad receives the sample at order[k]; with order {1, 0} the two tom pads swap
    // samples.
    const auto order = RoleDeal::lowToHigh (pitches);
    bool moved = false;
    // If the order is the identity, nothing is published and the change count stays as it was.
    for (size_t k = 0; k < order.size(); ++k)
        moved = moved || order[k] != (int) k;
    if (! moved)
        return;

    // The loaded samples change pads as they are: nothing is decoded again.
    std::vector<PadSample> samples;
    std::vector<juce::String> names, paths;
    for (auto pad : tomPads)
    {
        samples.push_back (handoff.latest (pad));
        names.push_back (sampleNames[(size_t) pad]);
        paths.push_back (samplePaths[(size_t) pad]);
    }

    for (size_t k = 0; k < tomPads.size(); ++k)
    {
        const auto from = (size_t) order[k];
        const auto pad = tomPads[k];
        publishPad (pad, std::make_unique<PadSample> (samples[from]));
        sampleNames[(size_t) pad] = names[from];
        samplePaths[(size_t) pad] = paths[from];
    }
    // The whole reordering counts as a single change.
    padChanges.fetch_add (1, std::memory_order_release);
}
