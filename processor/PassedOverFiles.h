#pragma once

#include "AudioFileDecoder.h"

#include <array>

/** The files a deal drew but could not load, counted by reason, until the window takes them to report.

    A refused pick never costs a deal: the deal draws again and the file leaves the pool until
    the folder is loaded again. What was passed over is told once, after the deal, in a single
    line ("3 files could not be used: longer than 30 seconds").

    The processor adds under its padChangeLock, and hands the counts over (starting anew) under it too.
*/
class PassedOverFiles
{
public:
    void add (AudioFileDecoder::Refusal reason);

    /** How many files were passed over since the last report. */
    int count() const noexcept;

    /** The line that tells what was passed over (empty when nothing was). */
    juce::String report() const;

private:
    static constexpr size_t numReasons = (size_t) AudioFileDecoder::Refusal::damaged + 1;
    std::array<int, numReasons> counts {};
};
