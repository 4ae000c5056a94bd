#pragma once

#include "KitSnapshot.h"
#include "processor/PluginProcessor.h"

#include <deque>
#include <optional>

/** The kits the pads held before each change of the pads as a whole (Randomize, a folder
    load, a kit pick), for Back and Forward, as an editor's undo and redo: Back returns to the
    kit before, Forward to the one stepped back from, and a new change drops what Forward
    would have returned to. The last maxKits kits before the current one are kept.

    Lock changes are not changes of the kit as a whole: they are not recorded, and stepping
    takes them along (the kit stepped away from is kept as it is, locks included).

    One history per plug-in instance, owned by the processor, so that it outlives every
    window; it is never saved. Message thread only. */
class KitHistory : public PellowickAudioProcessor::KitLibraryState
{
public:
    static constexpr int maxKits = 64;

    /** The instance's history, made on first use. */
    static KitHistory& of (PellowickAudioProcessor& processor);

    /** Keeps `replaced`, the kit a change has just replaced by `current`, and drops the
        forward part. Nothing is kept when the change changed nothing, or when the replaced
        kit held no sample (there is nothing to go back to). True when it kept it. */
    bool recordChange (const KitSnapshot& replaced, const KitSnapshot& current);

    bool canStepBack() const noexcept { return ! earlier.empty(); }
    bool canStepForward() const noexcept { return ! later.empty(); }
    int numEarlier() const noexcept { return (int) earlier.size(); }
    int numLater() const noexcept { return (int) later.size(); }

    /** The kit before, keeping `current` for Forward; nothing when there is none. */
    std::optional<KitSnapshot> stepBack (const KitSnapshot& current);

    /** The kit stepped back from, keeping `current` for Back; nothing when there is none. */
    std::optional<KitSnapshot> stepForward (const KitSnapshot& current);

private:
    std::deque<KitSnapshot> earlier; // oldest first
    std::deque<KitSnapshot> later;   // the next one Forward returns to first
};
