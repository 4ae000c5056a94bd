#pragma once

#include "ReadOnlyAudioFormat.h"

/** Reads FLAC files through libFLAC, and learns where a stream really ends.

    A FLAC header states how many frames the stream holds, and a damaged or cut file can state
    far more than it carries; JUCE 7.0.5's reader fills the difference with silence, so a few
    bytes can claim a gigabyte. This reader decodes on demand, in stream order, and when the
    stream ends before its stated length it lowers lengthInSamples to the frames it really
    decoded (reads past that give silence, as every reader's do). A stream that states no
    length gets the largest length, lowered the same way at its end. A frame whose rate,
    channel count or sample width differs from the stream header fails the read.

    Integers arrive left-justified in 32 bits, as from JUCE's own readers. Reading only.
*/
class LibFlacAudioFormat : public ReadOnlyAudioFormat
{
public:
    LibFlacAudioFormat();

    juce::AudioFormatReader* createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails) override;
};
