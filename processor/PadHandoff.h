#pragma once

#include "PadSample.h"

#include <array>
#include <atomic>
#include <memory>

/** Hands pad samples from the message thread to the audio thread without locks.

    Each pad has a one-slot mailbox. The message thread builds a complete PadSample and
    posts it with publish(); a sample still waiting in the mailbox is replaced and freed
    at once, since the audio thread never saw it. At the start of each block the audio
    thread calls pickUp(): it takes the waiting sample out of the mailbox and moves the
    one it was playing into a retire queue. The message thread frees retired samples in
    collectRetired() (on each publish, and from the owner's timer soon after a pick-up), so
    audio is never freed while the audio thread may read it, and the audio thread never
    allocates or frees.

    The audio thread only picks up when the retire queue has room; otherwise it keeps its
    current sample and tries again next block. The message side (publish, latest, collectRetired)
    is used by one thread at a time (the processor serialises it with a lock); pickUp() belongs
    to the audio thread alone.
*/
class PadHandoff
{
public:
    static constexpr int numPads = 12;

    PadHandoff();
    ~PadHandoff();

    //== message side ==========================================================
    /** Posts a new sample for a pad (nullptr posts silence). Frees retired samples first. */
    void publish (int padIndex, std::unique_ptr<PadSample> sample);

    /** The sample most recently published for a pad: what the pad plays once the audio
        thread has picked it up. Message thread only; never null. */
    const PadSample& latest (int padIndex) const noexcept;

    /** Frees the samples that the audio thread has let go of. */
    void collectRetired();

    /** True while a posted sample waits for the audio thread or a retired one waits to be
        freed: the owner should collect again later. */
    bool isHandingOver() const noexcept;

    //== audio side ============================================================
    /** Takes a waiting sample for a pad, if any. Returns true when the pad's sample changed. */
    bool pickUp (int padIndex) noexcept;

    /** The sample the audio thread plays for a pad. Audio thread only; never null. */
    const PadSample& playing (int padIndex) const noexcept { return *playingSamples[(size_t) padIndex]; }

private:
    static constexpr uint32_t retireCapacity = 64; // a power of two, so the counters may wrap

    bool pushRetired (PadSample* sample) noexcept;
    PadSample* popRetired() noexcept;

    std::array<std::atomic<PadSample*>, numPads> mailboxes;
    std::array<PadSample*, numPads> playingSamples {};   // audio thread's own
    std::array<const PadSample*, numPads> latestSamples {}; // message thread's view

    // Single-producer (audio) single-consumer (message) ring of retired samples.
    std::array<PadSample*, retireCapacity> retired {};
    std::atomic<uint32_t> retiredWrite { 0 }, retiredRead { 0 }; // wrap safely

};
