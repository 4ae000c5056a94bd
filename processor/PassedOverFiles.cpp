/*
 * Tallies the files a deal refused, one counter per Refusal value up to damaged, and turns the
 * tallies into one report line.
 */
#include "PassedOverFiles.h"

#include <numeric>

void PassedOverFiles::add (AudioFileDecoder::Refusal reason)
{
    ++counts[(size_t) reason];
}

int PassedOverFiles::count() const noexcept
{
    return std::accumulate (counts.begin(), counts.end(), 0);
}

juce::String PassedOverFiles::report() const
{
    const auto total = count();

    if (total == 0)
        return {};

    juce::StringArray reasons;
    int kinds = 0;

    // Per-reason counts are shown only when more than one kind occurred: 2 of one reason and 1 of
    // another read "3 files could not be used: 2 …, 1 …".
    for (auto n : counts)
        kinds += n > 0 ? 1 : 0;

    for (size_t r = 0; r < numReasons; ++r)
    {
        if (counts[r] == 0)
            continue;

        auto reason = AudioFileDecoder::describe ((AudioFileDecoder::Refusal) r);
        if (reason.isEmpty())
            reason = "could not be read";
        reasons.add (kinds > 1 ? juce::String (counts[r]) + " " + reason : reason);
    }

    return juce::String (total) + (total == 1 ? " file" : " files") + " could not be used: " + reasons.joinIntoString (", ");
}
