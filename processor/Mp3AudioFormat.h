#pragma once

#include "ReadOnlyAudioFormat.h"

/** Reads MP3 files through libmpg123, a decoder hardened against damaged streams.

    JUCE 7.0.5's own MP3 reader indexes past its arrays on some damaged frames, so the
    plug-in reads MP3 with this one instead. Decodes to 32-bit float at the file's own rate
    and channel count (mono or stereo); the length is not known until the stream is decoded to
    its end, where lengthInSamples becomes the exact decoded length (gapless): until then it is
    the largest int64, so a reader reads on until the stream ends or it has enough, and a long
    file costs what was read of it, never what its size is. A stream whose rate or channel count changes part-way
    fails its read. Reading only: createWriterFor gives nothing.
*/
class Mp3AudioFormat : public ReadOnlyAudioFormat
{
public:
    Mp3AudioFormat();

    juce::AudioFormatReader* createReaderFor (juce::InputStream* source, bool deleteStreamIfOpeningFails) override;
};
