#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <functional>
#include <string>

/** Generated material for the benchmarks, made once per run under the temp folder. */
namespace BenchFixtures
{
    /** A tree of `count` files in nested folders, 20 a folder: five in eight are real
        one-shots with mixed-case audio names (WAV, AIFF, FLAC, MP3), the rest other files. */
    juce::File fileTree (int count);

    /** Twelve typical one-shots (0.2 to 1.2 s, 44.1 kHz, stereo 24-bit WAV) in one folder. */
    juce::File oneShots();

    /** The floor for a folder scan: a bare POSIX walk that counts the entries under path, using
        each entry's own type and no extra stat call. */
    long bareWalk (std::string& path);

    /** The same walk, also making the pool's strings: the full path of every entry with an
        audio extension, in a juce::StringArray. */
    void bareWalkCollecting (std::string& path, juce::StringArray& paths);

    /** Writes a stereo 24-bit WAV of the given length and rate. */
    juce::File writeWav (const juce::File& file, double seconds, double rate);

    /** Writes an 8-bit WAV; sample (channel, frame) gives each byte's signed value. */
    juce::File writeEightBitWav (const juce::File& file, int rate, int channels, int frames,
                                 const std::function<int (int channel, juce::int64 frame)>& sample);

    /** Writes a 16-bit FLAC through libFLAC, which takes any rate up to 1 MHz (768 kHz
        included) and blocks of 4096 frames; sample (channel, frame) gives each value. */
    juce::File writeFlac (const juce::File& file, int rate, int channels, juce::int64 frames,
                          const std::function<int (int channel, juce::int64 frame)>& sample);

    /** Encodes a WAV to MP3 with Debian's lame, given its options (bit rate, mode...). Gives a
        file that does not exist when lame is missing or fails. */
    juce::File encodeMp3 (const juce::File& wav, const juce::File& mp3, const juce::StringArray& lameOptions);
}
