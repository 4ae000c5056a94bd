/*
 * Keeps the kits replaced by whole-kit changes in two deques, with older kits in earlier and the
 * kits stepped back from in later. recordChange pushes onto earlier and clears later. stepBack and
 * stepForward move one kit between the deques, and each pushes the caller's current kit onto the
 * other deque.
 */
#include "KitHistory.h"

KitHistory& KitHistory::of (PellowickAudioProcessor& processor)
{
    // When the slot is empty or holds another kind of state, a fresh history replaces it.
    if (auto* history = dynamic_cast<KitHistory*> (processor.kitLibraryState.get()))
        return *history;

    auto history = std::make_unique<KitHistory>();
    // The reference is taken before the move, because the unique_ptr is empty afterwards.
    auto& result = *history;
    processor.kitLibraryState = std::move (history);
    return result;
}

bool KitHistory::recordChange (const KitSnapshot& replaced, const KitSnapshot& current)
{
    if (replaced == current || ! replaced.holdsASample())
        return false;

    earlier.push_back (replaced);
    // The 65th kit kept pushes out the oldest, so at most maxKits stay.
    if ((int) earlier.size() > maxKits)
        earlier.pop_front();
    later.clear();
    return true;
}

std::optional<KitSnapshot> KitHistory::stepBack (const KitSnapshot& current)
{
    if (earlier.empty())
        return std::nullopt;

    auto kit = std::move (earlier.back());
    earlier.pop_back();
    later.push_front (current);
    return kit;
}

std::optional<KitSnapshot> KitHistory::stepForward (const KitSnapshot& current)
{
    if (later.empty())
        return std::nullopt;

    auto kit = std::move (later.front());
    later.pop_front();
    earlier.push_back (current);
    return kit;
}
