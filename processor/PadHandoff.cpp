/*
 * Each pad's sample passes from its mailbox to playingSamples, then to the retired ring, and is
 * deleted by collectRetired. The constructor gives every pad an empty PadSample that is both
 * playing and latest, so neither view is ever null. The ring's counters run freely as uint32 and
 * index slots modulo retireCapacity.
 */
#include "PadHandoff.h"

PadHandoff::PadHandoff()
{
    for (size_t i = 0; i < numPads; ++i)
    {
        mailboxes[i].store (nullptr);
        playingSamples[i] = new PadSample();
        latestSamples[i] = playingSamples[i];
    }
}

PadHandoff::~PadHandoff()
{
    // By now the host has stopped calling processBlock, so everything is ours to free.
    collectRetired();

    for (size_t i = 0; i < numPads; ++i)
    {
        delete mailboxes[i].exchange (nullptr);
        delete playingSamples[i];
    }
}

void PadHandoff::publish (int padIndex, std::unique_ptr<PadSample> sample)
{
    // Collecting first makes room in the ring, which pickUp needs before it will take a new
    // sample.
    collectRetired();

    if (sample == nullptr)
        sample = std::make_unique<PadSample>();

    auto index = (size_t) padIndex;
    // latest() reports the new sample at once, before the audio thread has picked it up.
    latestSamples[index] = sample.get();

    // A sample still in the mailbox was never seen by the audio thread: free it now.
    delete mailboxes[index].exchange (sample.release(), std::memory_order_acq_rel);
}

const PadSample& PadHandoff::latest (int padIndex) const noexcept
{
    return *latestSamples[(size_t) padIndex];
}

void PadHandoff::collectRetired()
{
    while (auto* sample = popRetired())
        delete sample;
}

bool PadHandoff::isHandingOver() const noexcept
{
    for (auto& mailbox : mailboxes)
        if (mailbox.load (std::memory_order_relaxed) != nullptr)
            return true;

    // The ring is non-empty while its two counters differ.
    return retiredRead.load (std::memory_order_relaxed) != retiredWrite.load (std::memory_order_acquire);
}

bool PadHandoff::pickUp (int padIndex) noexcept
{
    auto& mailbox = mailboxes[(size_t) padIndex];

    if (mailbox.load (std::memory_order_relaxed) == nullptr)
        return false;

    // Take the new sample only when the old one has somewhere to go.
    if (retiredWrite.load (std::memory_order_relaxed) - retiredRead.load (std::memory_order_acquire) >= retireCapacity)
        return false;

    auto* next = mailbox.exchange (nullptr, std::memory_order_acq_rel);

    if (next == nullptr)
        return false;

    pushRetired (playingSamples[(size_t) padIndex]);
    playingSamples[(size_t) padIndex] = next;
    return true;
}

bool PadHandoff::pushRetired (PadSample* sample) noexcept
{
    auto write = retiredWrite.load (std::memory_order_relaxed);

    if (write - retiredRead.load (std::memory_order_acquire) >= retireCapacity)
        return false;

    // The slot is written before the release store of the count, so popRetired sees the pointer
    // once it sees the new count.
    retired[(size_t) (write % retireCapacity)] = sample;
    retiredWrite.store (write + 1, std::memory_order_release);
    return true;
}

PadSample* PadHandoff::popRetired() noexcept
{
    auto read = retiredRead.load (std::memory_order_relaxed);

    if (read == retiredWrite.load (std::memory_order_acquire))
        return nullptr;

    auto* sample = retired[(size_t) (read % retireCapacity)];
    // The release store frees the slot for the producer only after the pointer has been read out
    // of it.
    retiredRead.store (read + 1, std::memory_order_release);
    return sample;
}
